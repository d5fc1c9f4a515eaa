/*
 * Gives each kind of Electrum request a plain function that blocks until its result is there. Each
 * one picks a message type and passes its arguments to Request, which builds the message and
 * leaves sending, waiting and clean-up to AwaitRequest.
 */
#include "blockingrequests.h"

#include "electrum/electrumobserver.h"
#include "electrum/requestbalancemessage.h"
#include "electrum/requesthistorymessage.h"
#include "electrum/requesttransactionverbosemessage.h"
#include "electrum/requestunspentmessage.h"
#include "electrum/sendtransactionmessage.h"
#include "electrum/subscribeblockheaders.h"
#include "electrum/subscribescripthashmessage.h"

#include <memory>
#include <utility>

namespace vlywallet::electrum {

namespace {

// Message must be named by the caller, while Args are deduced and forwarded to its constructor.
// The message is shared because the client's table and the queued Send hold it too, and may still
// do so when the caller has given up.
template <typename Message, typename... Args> auto Request(ElectrumObserver *client, Args &&...args)
{
    return AwaitRequest(client, std::make_shared<Message>(std::forward<Args>(args)...));
}

} // namespace

btc_balance::BtcBalance RequestBalance(ElectrumObserver *client, const QString &scriptHash)
{
    return Request<RequestBalanceMessage>(client, scriptHash);
}

std::vector<btc_utxo::BtcUtxoElement> RequestUnspent(ElectrumObserver *client, const QString &scriptHash)
{
    return Request<RequestUnspentMessage>(client, scriptHash);
}

std::vector<btc_transaction_history::BtcTransactionHistoryElement>
RequestHistory(ElectrumObserver *client, const QString &scriptHash, std::int64_t startHeight)
{
    return Request<RequestHistoryMessage>(client, scriptHash, startHeight);
}

transaction_verbose::TransactionVerbose RequestTransactionVerbose(ElectrumObserver *client,
                                                                  const QString &txid)
{
    return Request<RequestTransactionVerboseMessage>(client, txid);
}

transaction_verbose::TransactionVerbose RequestTransactionVerbose(ElectrumObserver *client, const char *txid)
{
    return Request<RequestTransactionVerboseMessage>(client, QString::fromUtf8(txid));
}

// Error 3 does not tell whether the transaction went out: the line may have been written and only
// the answer be missing.
std::string SendTransaction(ElectrumObserver *client, const QString &rawTransactionHex)
{
    return Request<SendTransactionMessage>(client, rawTransactionHex);
}

std::string SubscribeScriptHash(ElectrumObserver *client, const QString &scriptHash)
{
    return Request<SubscribeScriptHashMessage>(client, scriptHash);
}

// Returns only the height in the first answer; later blocks arrive through the client's
// NewBlockHeightBySubscribe signal.
unsigned long long SubscribeHeaders(ElectrumObserver *client)
{
    return Request<SubscribeBlockHeaders>(client);
}

} // namespace vlywallet::electrum
