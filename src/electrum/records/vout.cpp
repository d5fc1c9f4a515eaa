/*
 * Ties an output's members to their JSON keys, with nested records for the script and the assets.
 */
#include "vout.h"

#include "recordfields.h"

namespace vlywallet::electrum::transaction_verbose {

namespace {
constexpr auto kFields
    = std::make_tuple(Field("value", &Vout::value), Field("n", &Vout::n),
                      Field("scriptPubKey", &Vout::scriptPubKey), Field("assets", &Vout::assets));
} // namespace

VLY_JSON_RECORD(Vout, kFields)

} // namespace vlywallet::electrum::transaction_verbose
