/*
 * Maps the input script record to JSON, with "asm" stored in `asm_`; either key may be missing.
 */
#include "scriptsig.h"

#include "recordfields.h"

namespace vlywallet::electrum::transaction_verbose {

namespace {
constexpr auto kFields = std::make_tuple(Field("asm", &ScriptSig::asm_), Field("hex", &ScriptSig::hex));
} // namespace

VLY_JSON_RECORD(ScriptSig, kFields)

} // namespace vlywallet::electrum::transaction_verbose
