#pragma once

#include "getoptional.h"

#include <memory>
#include <string>

namespace vlywallet::electrum::transaction_verbose {

/// The unlocking script of an input.
struct ScriptSig
{
    std::shared_ptr<std::string> asm_; ///< JSON key "asm" (a C++ keyword)
    std::shared_ptr<std::string> hex;
};

bool operator==(const ScriptSig &a, const ScriptSig &b);
inline bool operator!=(const ScriptSig &a, const ScriptSig &b)
{
    return !(a == b);
}

void from_json(const nlohmann::json &json, ScriptSig &script);
void to_json(nlohmann::json &json, const ScriptSig &script);

} // namespace vlywallet::electrum::transaction_verbose
