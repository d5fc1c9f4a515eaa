/*
 * Compares unspent outputs and reads them from JSON, where a missing key throws.
 */
#include "btcutxoelement.h"

#include "jsonreader.h"

namespace vlywallet::electrum::btc_utxo {

bool operator==(const BtcUtxoElement &a, const BtcUtxoElement &b)
{
    return a.tx_pos == b.tx_pos && a.value == b.value && a.tx_hash == b.tx_hash && a.height == b.height;
}

void from_json(const nlohmann::json &json, BtcUtxoElement &element)
{
    // Members are assigned one by one, so a failure at "height" leaves the other three already
    // replaced.
    element.tx_pos = ReadInt64(json.at("tx_pos"));
    element.value = ReadInt64(json.at("value"));
    element.tx_hash = ReadString(json.at("tx_hash"));
    element.height = ReadInt64(json.at("height"));
}

} // namespace vlywallet::electrum::btc_utxo
