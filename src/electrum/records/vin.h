#pragma once

#include "getoptional.h"
#include "scriptsig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vlywallet::electrum::transaction_verbose {

/// One input of a verbose transaction.
struct Vin
{
    std::shared_ptr<std::string> txid;
    std::shared_ptr<std::int64_t> vout; ///< index of the spent output
    std::shared_ptr<ScriptSig> scriptSig;
    std::shared_ptr<std::int64_t> sequence;
};

bool operator==(const Vin &a, const Vin &b);
inline bool operator!=(const Vin &a, const Vin &b)
{
    return !(a == b);
}

void from_json(const nlohmann::json &json, Vin &vin);
void to_json(nlohmann::json &json, const Vin &vin);

} // namespace vlywallet::electrum::transaction_verbose
