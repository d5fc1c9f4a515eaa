#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace vlywallet::electrum::btc_transaction_history {

/// One entry of "blockchain.scripthash.get_history".
struct BtcTransactionHistoryElement
{
    std::optional<std::uint64_t> fee; ///< set only when the server sends it (mempool entries)
    std::int64_t height {0};
    std::string tx_hash;
};

bool operator==(const BtcTransactionHistoryElement &a, const BtcTransactionHistoryElement &b);
inline bool operator!=(const BtcTransactionHistoryElement &a, const BtcTransactionHistoryElement &b)
{
    return !(a == b);
}

/// "height" and "tx_hash" are required; "fee", when present, must be a number (null fails).
void from_json(const nlohmann::json &json, BtcTransactionHistoryElement &element);

} // namespace vlywallet::electrum::btc_transaction_history
