/*
 * Binds the five JSON keys of a locking script to its members, from which the record macro defines
 * the equality, reader and writer.
 */
#include "scriptpubkey.h"

#include "recordfields.h"

namespace vlywallet::electrum::transaction_verbose {

namespace {
constexpr auto kFields
    = std::make_tuple(Field("asm", &ScriptPubKey::asm_), Field("hex", &ScriptPubKey::hex),
                      Field("reqSigs", &ScriptPubKey::reqSigs), Field("type", &ScriptPubKey::type),
                      Field("addresses", &ScriptPubKey::addresses));
} // namespace

VLY_JSON_RECORD(ScriptPubKey, kFields)

} // namespace vlywallet::electrum::transaction_verbose
