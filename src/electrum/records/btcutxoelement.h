#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace vlywallet::electrum::btc_utxo {

/// One unspent output as "blockchain.scripthash.listunspent" lists it.
struct BtcUtxoElement
{
    std::int64_t tx_pos {0};
    std::int64_t value {0}; ///< in 1/100000000 coin
    std::string tx_hash;
    std::int64_t height {0};
};

bool operator==(const BtcUtxoElement &a, const BtcUtxoElement &b);
inline bool operator!=(const BtcUtxoElement &a, const BtcUtxoElement &b)
{
    return !(a == b);
}

/// Every key is required.
void from_json(const nlohmann::json &json, BtcUtxoElement &element);

} // namespace vlywallet::electrum::btc_utxo
