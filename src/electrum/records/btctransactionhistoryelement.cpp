/*
 * Compares history entries and reads them from JSON, with the fee as the one optional key.
 */
#include "btctransactionhistoryelement.h"

#include "jsonreader.h"

namespace vlywallet::electrum::btc_transaction_history {

bool operator==(const BtcTransactionHistoryElement &a, const BtcTransactionHistoryElement &b)
{
    return a.fee == b.fee && a.height == b.height && a.tx_hash == b.tx_hash;
}

void from_json(const nlohmann::json &json, BtcTransactionHistoryElement &element)
{
    // Clears the fee of a reused element, which would otherwise survive when the key is absent.
    element.fee.reset();
    // A non-object skips the fee and then fails at the required "height".
    if (json.is_object()) {
        const auto fee = json.find("fee");
        if (fee != json.end())
            element.fee = ReadUInt64(*fee);
    }
    element.height = ReadInt64(json.at("height"));
    element.tx_hash = ReadString(json.at("tx_hash"));
}

} // namespace vlywallet::electrum::btc_transaction_history
