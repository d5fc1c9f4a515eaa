/*
 * Ties an input's members to their JSON keys; scriptSig nests a record with its own conversions.
 */
#include "vin.h"

#include "recordfields.h"

namespace vlywallet::electrum::transaction_verbose {

namespace {
constexpr auto kFields
    = std::make_tuple(Field("txid", &Vin::txid), Field("vout", &Vin::vout),
                      Field("scriptSig", &Vin::scriptSig), Field("sequence", &Vin::sequence));
} // namespace

VLY_JSON_RECORD(Vin, kFields)

} // namespace vlywallet::electrum::transaction_verbose
