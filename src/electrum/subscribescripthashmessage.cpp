/*
 * Subscribes to a script hash and turns a string or null status into JSON text.
 */
#include "subscribescripthashmessage.h"

SubscribeScriptHashMessage::SubscribeScriptHashMessage(const QString &scriptHash)
{
    Init(QStringLiteral("blockchain.scripthash.subscribe"), {scriptHash});
}

void SubscribeScriptHashMessage::OnAnswer(const nlohmann::json &response)
{
    Answer(
        response, [](const nlohmann::json &result) { return result.is_string() || result.is_null(); },
        [](const nlohmann::json &result) {
            // The replace handler keeps dump from throwing on invalid UTF-8; null becomes the four
            // characters null.
            return result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        });
}
