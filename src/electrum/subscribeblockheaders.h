#pragma once

#include "api/jsonrpcmessage.h"

/// Subscribes to new block headers; the result is the height of the current chain tip.
class SubscribeBlockHeaders : public vlywallet::api::JsonRpcMessage<unsigned long long>
{
public:
    SubscribeBlockHeaders();

    void OnAnswer(const nlohmann::json &response) override;
};
