/*
 * Requests a script hash's history with a start height and converts a JSON array into a vector of
 * history elements.
 */
#include "requesthistorymessage.h"

RequestHistoryMessage::RequestHistoryMessage(const QString &scriptHash, std::int64_t startHeight)
{
    // The height is passed as decimal text, so 800000 becomes the string "800000".
    Init(QStringLiteral("blockchain.scripthash.get_history"), {scriptHash, QString::number(startHeight)});
}

void RequestHistoryMessage::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response, [](const nlohmann::json &result) { return result.is_array(); },
        [](const nlohmann::json &result) {
            return result.get<
                std::vector<vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement>>();
        });
}
