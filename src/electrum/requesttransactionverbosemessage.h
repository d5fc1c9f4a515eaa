/*
 * Declares the request for one transaction; the base template's argument fixes the record type
 * that an answer is converted into.
 */
#pragma once

#include "api/jsonrpcmessage.h"
#include "electrum/records/transactionverbose.h"

#include <QString>

/// One transaction in its verbose form.
class RequestTransactionVerboseMessage
    : public vlywallet::api::JsonRpcMessage<vlywallet::electrum::transaction_verbose::TransactionVerbose>
{
public:
    explicit RequestTransactionVerboseMessage(const QString &txid);

    void OnAnswer(const nlohmann::json &response) override;
};
