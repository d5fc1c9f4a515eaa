/*
 * Submits a raw transaction for broadcast; only a string result fits, and it is handed on
 * unchanged, without checking its length or digits.
 */
#include "sendtransactionmessage.h"

SendTransactionMessage::SendTransactionMessage(const QString &rawTransaction)
{
    Init(QStringLiteral("blockchain.transaction.broadcast"), {rawTransaction});
}

void SendTransactionMessage::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response, [](const nlohmann::json &result) { return result.is_string(); },
        [](const nlohmann::json &result) { return result.get<std::string>(); });
}
