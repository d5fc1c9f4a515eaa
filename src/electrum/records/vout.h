/*
 * Holds one output as shared, optional members and declares the comparisons and JSON conversions
 * that go with them.
 */
#pragma once

#include "asset.h"
#include "getoptional.h"
#include "scriptpubkey.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vlywallet::electrum::transaction_verbose {

/// One output of a verbose transaction.
struct Vout
{
    // Binary floating point, so a decimal amount such as 0.1 is held only approximately.
    std::shared_ptr<double> value; ///< amount in whole coins
    std::shared_ptr<std::int64_t> n;
    std::shared_ptr<ScriptPubKey> scriptPubKey;
    std::shared_ptr<std::vector<Asset>> assets;
};

bool operator==(const Vout &a, const Vout &b);
inline bool operator!=(const Vout &a, const Vout &b)
{
    return !(a == b);
}

void from_json(const nlohmann::json &json, Vout &vout);
void to_json(nlohmann::json &json, const Vout &vout);

} // namespace vlywallet::electrum::transaction_verbose
