#pragma once

#include "getoptional.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlywallet::electrum::transaction_verbose {

/// The locking script of an output, with the addresses the server decoded from it.
struct ScriptPubKey
{
    std::shared_ptr<std::string> asm_; ///< JSON key "asm" (a C++ keyword)
    std::shared_ptr<std::string> hex;
    std::shared_ptr<std::int64_t> reqSigs;
    std::shared_ptr<std::string> type;
    std::shared_ptr<std::vector<std::string>> addresses;
};

bool operator==(const ScriptPubKey &a, const ScriptPubKey &b);
inline bool operator!=(const ScriptPubKey &a, const ScriptPubKey &b)
{
    return !(a == b);
}

void from_json(const nlohmann::json &json, ScriptPubKey &script);
void to_json(nlohmann::json &json, const ScriptPubKey &script);

} // namespace vlywallet::electrum::transaction_verbose
