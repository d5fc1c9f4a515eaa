/*
 * Requests a script hash's balance; the answer handler hands Answer a check for a JSON object and
 * the conversion into a BtcBalance.
 */
#include "requestbalancemessage.h"

RequestBalanceMessage::RequestBalanceMessage(const QString &scriptHash)
{
    Init(QStringLiteral("blockchain.scripthash.get_balance"), {scriptHash});
}

void RequestBalanceMessage::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response, [](const nlohmann::json &result) { return result.is_object(); },
        [](const nlohmann::json &result) {
            return result.get<vlywallet::electrum::btc_balance::BtcBalance>();
        });
}
