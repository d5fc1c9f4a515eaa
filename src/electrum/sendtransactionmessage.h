#pragma once

#include "api/jsonrpcmessage.h"

#include <QString>

#include <string>

/// Broadcasts a signed raw transaction; the result is the transaction id as the server writes it.
class SendTransactionMessage : public vlywallet::api::JsonRpcMessage<std::string>
{
public:
    explicit SendTransactionMessage(const QString &rawTransaction);

    void OnAnswer(const nlohmann::json &response) override;
};
