/*
 * Requests one transaction by its id and converts a JSON object into a TransactionVerbose.
 */
#include "requesttransactionverbosemessage.h"

RequestTransactionVerboseMessage::RequestTransactionVerboseMessage(const QString &txid)
{
    // The verbose flag is passed as the text "true", not as a boolean.
    Init(QStringLiteral("blockchain.transaction.get"), {txid, QStringLiteral("true")});
}

void RequestTransactionVerboseMessage::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response, [](const nlohmann::json &result) { return result.is_object(); },
        [](const nlohmann::json &result) {
            return result.get<vlywallet::electrum::transaction_verbose::TransactionVerbose>();
        });
}
