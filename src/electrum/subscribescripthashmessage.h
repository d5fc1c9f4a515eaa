#pragma once

#include "api/jsonrpcmessage.h"

#include <QString>

#include <string>

/// Subscribes to changes of a script hash; the result is its status as JSON text, quotes
/// included, or null for a script hash without history.
class SubscribeScriptHashMessage : public vlywallet::api::JsonRpcMessage<std::string>
{
public:
    explicit SubscribeScriptHashMessage(const QString &scriptHash);

    void OnAnswer(const nlohmann::json &response) override;
};
