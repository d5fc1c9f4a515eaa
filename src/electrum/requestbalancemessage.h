#pragma once

#include "api/jsonrpcmessage.h"
#include "electrum/records/btcbalance.h"

#include <QString>

/// The confirmed and unconfirmed balance of a script hash.
class RequestBalanceMessage
    : public vlywallet::api::JsonRpcMessage<vlywallet::electrum::btc_balance::BtcBalance>
{
public:
    explicit RequestBalanceMessage(const QString &scriptHash);

    void OnAnswer(const nlohmann::json &response) override;
};
