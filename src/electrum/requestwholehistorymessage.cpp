/*
 * Requests a script hash's history with the hash as the sole parameter; the answer gets the same
 * array check and conversion as in RequestHistoryMessage.
 */
#include "requestwholehistorymessage.h"

using vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement;

RequestWholeHistoryMessage::RequestWholeHistoryMessage(const QString &scriptHash)
{
    Init(QStringLiteral("blockchain.scripthash.get_history"), {scriptHash});
}

void RequestWholeHistoryMessage::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response, [](const nlohmann::json &result) { return result.is_array(); },
        [](const nlohmann::json &result) { return result.get<std::vector<BtcTransactionHistoryElement>>(); });
}
