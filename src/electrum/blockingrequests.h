#pragma once

// Blocking requests for worker threads: each hands one request to the client and waits at most
// the client's request timeout (300000 ms) for its result. A failure comes as `Error`: the
// server's error, 2 for an unreadable answer, 3 when no answer can come (time-out, connection
// lost, line not written, client stopped). Never call these on the client's own thread.

#include "api/error.h"
#include "electrum/electrumobserver.h"
#include "electrum/records/btcbalance.h"
#include "electrum/records/btctransactionhistoryelement.h"
#include "electrum/records/btcutxoelement.h"
#include "electrum/records/transactionverbose.h"

#include <QString>
#include <QThread>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlywallet::electrum {

/// The steps of every blocking request: into the client's table, out through `Send`, then the
/// wait for its result. However the wait ends, the table lets the request go, so a request whose
/// caller gave up does not stay in it.
template <typename Message>
auto AwaitRequest(ElectrumObserver *client, const std::shared_ptr<Message> &request)
{
    Q_ASSERT_X(client, "AwaitRequest", "client must not be null");
    Q_ASSERT_X(QThread::currentThread() != client->thread(), "AwaitRequest",
               "must not block the client's thread");
    // The table, not the client: a client destroyed while the request waited has gone by now.
    struct Forget
    {
        std::shared_ptr<PendingRequests> table;
        QUuid id;
        ~Forget() { table->Remove(id); }
    } forget {client->Pending(), request->GetId()};
    // In the table before its line can be written, so the answer always finds it.
    client->EnqueueRequest(request);
    Q_EMIT client->Send(request);
    return request->GetResult(client->RequestTimeout());
}

btc_balance::BtcBalance RequestBalance(ElectrumObserver *client, const QString &scriptHash);
std::vector<btc_utxo::BtcUtxoElement> RequestUnspent(ElectrumObserver *client, const QString &scriptHash);
std::vector<btc_transaction_history::BtcTransactionHistoryElement>
RequestHistory(ElectrumObserver *client, const QString &scriptHash, std::int64_t startHeight);
transaction_verbose::TransactionVerbose RequestTransactionVerbose(ElectrumObserver *client,
                                                                  const QString &txid);
/// `txid` is NUL-terminated UTF-8.
transaction_verbose::TransactionVerbose RequestTransactionVerbose(ElectrumObserver *client, const char *txid);
/// The transaction id the server returns.
std::string SendTransaction(ElectrumObserver *client, const QString &rawTransactionHex);
/// The status as JSON text, quotes included ("null" for a script hash without history).
std::string SubscribeScriptHash(ElectrumObserver *client, const QString &scriptHash);
/// The height of the chain tip.
unsigned long long SubscribeHeaders(ElectrumObserver *client);

} // namespace vlywallet::electrum
