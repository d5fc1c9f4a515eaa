#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace vlywallet::electrum::btc_balance {

/// The answer to "blockchain.scripthash.get_balance", in 1/100000000 coin.
struct BtcBalance
{
    std::int64_t confirmed {0};
    std::int64_t unconfirmed {0};
};

bool operator==(const BtcBalance &a, const BtcBalance &b);
inline bool operator!=(const BtcBalance &a, const BtcBalance &b)
{
    return !(a == b);
}

/// Both keys are required.
void from_json(const nlohmann::json &json, BtcBalance &balance);

} // namespace vlywallet::electrum::btc_balance
