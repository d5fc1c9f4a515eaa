/*
 * Requests the unspent outputs of a script hash; the check asks for an array, and an empty one
 * converts to an empty vector.
 */
#include "requestunspentmessage.h"

RequestUnspentMessage::RequestUnspentMessage(const QString &scriptHash)
{
    Init(QStringLiteral("blockchain.scripthash.listunspent"), {scriptHash});
}

void RequestUnspentMessage::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response, [](const nlohmann::json &result) { return result.is_array(); },
        [](const nlohmann::json &result) {
            return result.get<std::vector<vlywallet::electrum::btc_utxo::BtcUtxoElement>>();
        });
}
