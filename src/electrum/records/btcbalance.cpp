/*
 * Compares balances and reads them from JSON.
 */
#include "btcbalance.h"

#include "jsonreader.h"

namespace vlywallet::electrum::btc_balance {

bool operator==(const BtcBalance &a, const BtcBalance &b)
{
    return a.confirmed == b.confirmed && a.unconfirmed == b.unconfirmed;
}

void from_json(const nlohmann::json &json, BtcBalance &balance)
{
    // at() throws on a missing key; if "unconfirmed" fails, `confirmed` has already been
    // overwritten.
    balance.confirmed = ReadInt64(json.at("confirmed"));
    balance.unconfirmed = ReadInt64(json.at("unconfirmed"));
}

} // namespace vlywallet::electrum::btc_balance
