#pragma once

#include "api/jsonrpcmessage.h"
#include "electrum/records/btcutxoelement.h"

#include <QString>

#include <vector>

/// The unspent outputs of a script hash, in the server's order.
class RequestUnspentMessage
    : public vlywallet::api::JsonRpcMessage<std::vector<vlywallet::electrum::btc_utxo::BtcUtxoElement>>
{
public:
    explicit RequestUnspentMessage(const QString &scriptHash);

    void OnAnswer(const nlohmann::json &response) override;
};
