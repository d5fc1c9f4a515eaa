#pragma once

#include "api/jsonrpcmessage.h"
#include "electrum/records/btctransactionhistoryelement.h"

#include <QString>

#include <vector>

/// The whole history of a script hash, in the protocol's one-parameter form: for servers that
/// refuse a start height.
class RequestWholeHistoryMessage
    : public vlywallet::api::JsonRpcMessage<
          std::vector<vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement>>
{
public:
    explicit RequestWholeHistoryMessage(const QString &scriptHash);

    void OnAnswer(const nlohmann::json &response) override;
};
