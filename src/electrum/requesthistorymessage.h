#pragma once

#include "api/jsonrpcmessage.h"
#include "electrum/records/btctransactionhistoryelement.h"

#include <QString>

#include <cstdint>
#include <vector>

/// The history of a script hash; the start height goes as a second parameter, which the
/// wallet's server accepts.
class RequestHistoryMessage
    : public vlywallet::api::JsonRpcMessage<
          std::vector<vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement>>
{
public:
    RequestHistoryMessage(const QString &scriptHash, std::int64_t startHeight);

    void OnAnswer(const nlohmann::json &response) override;
};
