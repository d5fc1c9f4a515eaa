/*
 * Runs both ends of a wallet connection in one process, so that a test can script what the server
 * says and look at what the client and the monitor make of it. A request enters Reply, which
 * applies scripted failures first, then holds stalled methods, then refuses what the chain does
 * not allow; the rest is answered by Result from the chain at that moment. Open has to succeed
 * before MakeMonitor, and Close takes the parts down in the order their dependence on each other
 * requires.
 */
#include "syncworld.h"

#include "api/iconfigurator.h"
#include "core/database/sqldatabaseconfig.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "electrum/electrumobserver.h"
#include "fixtures/electrum/eventloopwait.h"

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>

namespace synctest {

using vlywallet::StateMonitoring;
using vlywallet::core::database::SqlDatabaseConfig;
using vlywallet::core::database::VlyWalletDatabase;
using vlywallet::electrum::ElectrumObserver;
using vlywallet::testing::ElectrumReply;

json AssetEntry(const std::string &name, std::int64_t qty, const std::string &issuetxid)
{
    return {{"name", name}, {"issuetxid", issuetxid}, {"assetref", "1-2-3"}, {"qty", qty}, {"raw", qty}, {"type", "transfer"}};
}

json Output(double value, std::int64_t n, const std::vector<std::string> &addresses, json assets)
{
    json output = {{"value", value},
                   {"n", n},
                   {"scriptPubKey", {{"asm", "OP_DUP"}, {"hex", "76a9"}, {"reqSigs", 1}, {"type", "pubkeyhash"}, {"addresses", addresses}}}};
    // Only null leaves the key out; an empty array is written as an empty list.
    if (!assets.is_null())
        output["assets"] = std::move(assets);
    return output;
}

json Transaction(const std::string &txid, std::optional<std::int64_t> confirmations,
                 std::optional<std::int64_t> blocktime, const std::vector<json> &outputs)
{
    json tx = {{"txid", txid}, {"hex", "0100"}, {"version", 1}, {"locktime", 0}, {"vin", json::array()}, {"vout", outputs}};
    // 0 confirmations are written, nullopt leaves the key out: two different ways for an answer to
    // show an unconfirmed transaction.
    if (confirmations)
        tx["confirmations"] = *confirmations;
    if (blocktime) {
        tx["blocktime"] = *blocktime;
        tx["time"] = *blocktime;
        tx["blockhash"] = "00ab";
    }
    return tx;
}

json Unspent(const std::string &txHash, std::int64_t txPos, std::int64_t value, std::int64_t height)
{
    return {{"tx_hash", txHash}, {"tx_pos", txPos}, {"value", value}, {"height", height}};
}

json HistoryEntry(const std::string &txHash, std::int64_t height)
{
    return {{"tx_hash", txHash}, {"height", height}};
}

SyncWorld::SyncWorld() = default;

SyncWorld::~SyncWorld()
{
    Close();
}

bool SyncWorld::Open(const QString &cacheFolder)
{
    m_cacheFolder = cacheFolder;
    SqlDatabaseConfig config;
    config.SetDatabasePath(cacheFolder);
    config.name = QStringLiteral("vlywallet.db");
    VlyWalletDatabase::RemoveDatabase(config);
    if (!VlyWalletDatabase::CreateDatabase(config))
        return false;

    // 0x00...01: any key serves, the script hash is what the server indexes.
    vlywallet::secure_bytes_t key(32, 0);
    key.back() = 1;
    if (!vlywallet::KeyGenerator::Instance().InitPrivateKey(key))
        return false;

    // The handlers go in before Listen, so that the client's first request already meets them. The
    // configurator follows Listen, because it takes the address of the running server.
    InstallHandlers();
    if (!server.Listen())
        return false;
    m_configurator = std::make_unique<FixedConfigurator>(FixedConfigurator::Plain(server.Url()));
    client.reset(new ElectrumObserver(m_configurator.get()));
    return vlywallet::testing::SpinUntil([this] {
        return client->GetConnectionState() == vlywallet::core::api::INetworkService::ConnectionStateConnected
            && server.ConnectionCount() == 1;
    });
}

void SyncWorld::MakeMonitor()
{
    monitor = std::make_unique<StateMonitoring>(nullptr, client);
    // Queued, so that the log is written on its own thread whichever thread emits. The log belongs
    // to the world and not to the monitor: after a second MakeMonitor the entries from the first
    // are still in it.
    connect(monitor.get(), &StateMonitoring::assetsChanged, &signalLog, &SignalLog::onAssets, Qt::QueuedConnection);
    connect(monitor.get(), &StateMonitoring::newTransaction, &signalLog, &SignalLog::onTransaction, Qt::QueuedConnection);
    connect(monitor.get(), &StateMonitoring::transactionsRemoved, &signalLog, &SignalLog::onRemoved, Qt::QueuedConnection);
    connect(monitor.get(), &StateMonitoring::electrumStatusChanged, &signalLog,
            [this] { signalLog.statuses << monitor->electrumStatus(); });
}

bool SyncWorld::Settle()
{
    const bool idle = vlywallet::testing::SpinUntil([this] { return monitor->runningSteps() == 0; });
    // Hand-overs are posted before a step counts as ended.
    QCoreApplication::sendPostedEvents();
    return idle;
}

void SyncWorld::Close()
{
    // Stopping the client makes running steps fail, and a failed step is tried again after the
    // interval. With ten minutes to wait, no new retry comes due before the monitor is released.
    if (monitor)
        monitor->setRetryIntervalMs(600000);
    if (client)
        client->Stop();
    // Steps still under way fail at once now; their requests need the main loop to be refused.
    vlywallet::testing::SpinUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; });
    // The monitor uses the client and the client a bare pointer to the configurator, so each user
    // goes before what it uses. The pointers are null afterwards, which lets the destructor call
    // Close a second time.
    monitor.reset();
    client.reset();
    m_configurator.reset();
}

QString SyncWorld::ScriptHash() const
{
    return vlywallet::KeyGenerator::Instance().GetScripthashReversed();
}

QString SyncWorld::CacheFile() const
{
    return m_cacheFolder + QStringLiteral("/vlywallet.db");
}

int SyncWorld::Count(const QString &method) const
{
    return server.ReceivedRequests(method).size();
}

QList<json> SyncWorld::Requests(const QString &method) const
{
    return server.ReceivedRequests(method);
}

QStringList SyncWorld::FetchedTransactions() const
{
    QStringList ids;
    // Refused requests are listed too: an id the server does not know appears here once it was
    // asked for.
    for (const json &request : server.ReceivedRequests(QStringLiteral("blockchain.transaction.get")))
        ids << QString::fromStdString(request.at("params").at(0).get<std::string>());
    return ids;
}

void SyncWorld::Stall(const QString &method)
{
    m_stalling.insert(method);
}

void SyncWorld::Release(const QString &method)
{
    // The mark goes first, so later requests are answered at once. Held requests go straight to
    // Result, past the failures and the unknown-id check of Reply; a held transaction id must
    // therefore be in the chain by now, since at() throws otherwise. take() empties the list, so
    // no request is answered twice.
    m_stalling.remove(method);
    for (const json &request : m_stalled.take(method)) {
        const json answer = {{"jsonrpc", "2.0"}, {"id", request.at("id")}, {"result", Result(method, request)}};
        server.SendLine(QByteArray::fromStdString(answer.dump()));
    }
}

void SyncWorld::Fail(const QString &method, int times, int code, const QString &message, int skip)
{
    // A second call replaces the script of that method. With skip 1 and times 1 the next request
    // goes through, the one after it fails and the third goes through again.
    m_failures[method] = Failure{skip, times, code, message};
}

void SyncWorld::InstallHandlers()
{
    for (const char *method : {"blockchain.scripthash.get_balance", "blockchain.scripthash.listunspent",
                               "blockchain.scripthash.get_history", "blockchain.transaction.get",
                               "blockchain.scripthash.subscribe", "blockchain.headers.subscribe"}) {
        const QString name = QString::fromLatin1(method);
        server.SetHandler(name, [this, name](const json &request) { return Reply(name, request); });
    }
}

ElectrumReply SyncWorld::Reply(const QString &method, const json &request)
{
    auto failure = m_failures.find(method);
    if (failure != m_failures.end() && failure->skip > 0) {
        // A skipped request only lowers the counter and goes on to the checks below, so it can
        // still be stalled or refused.
        --failure->skip;
    } else if (failure != m_failures.end() && failure->times > 0) {
        --failure->times;
        return ElectrumReply::Error(failure->code, failure->message);
    }
    if (m_stalling.contains(method)) {
        m_stalled[method] << request;
        return ElectrumReply::None();
    }
    const json &params = request.at("params");
    if (method == QLatin1String("blockchain.scripthash.get_history") && chain.refuseStartHeight && params.size() > 1)
        return ElectrumReply::Error(-32602, QStringLiteral("invalid params"));
    if (method == QLatin1String("blockchain.transaction.get")) {
        const auto tx = chain.transactions.find(params.at(0).get<std::string>());
        if (tx == chain.transactions.end())
            return ElectrumReply::Error(-5, QStringLiteral("No such mempool or blockchain transaction"));
    }
    return ElectrumReply::Result(Result(method, request));
}

json SyncWorld::Result(const QString &method, const json &request) const
{
    if (method == QLatin1String("blockchain.scripthash.get_balance"))
        return {{"confirmed", chain.confirmed}, {"unconfirmed", chain.unconfirmed}};
    if (method == QLatin1String("blockchain.scripthash.listunspent"))
        return chain.unspent;
    if (method == QLatin1String("blockchain.scripthash.get_history")) {
        const json &params = request.at("params");
        if (!chain.honourStartHeight || params.size() < 2)
            return chain.history;
        // A start of -1 arrives as the string "-1" and other starts as numbers, so both forms are
        // read.
        const std::int64_t start = params.at(1).is_string() ? std::stoll(params.at(1).get<std::string>())
                                                            : params.at(1).get<std::int64_t>();
        // Two loops put the mempool after the confirmed entries whatever order the chain has. With
        // start 12, the entries A@10, M@0 and B@12 give B and then M.
        json kept = json::array();
        for (const json &entry : chain.history) {
            if (entry.at("height").get<std::int64_t>() > 0 && entry.at("height").get<std::int64_t>() >= start)
                kept.push_back(entry);
        }
        for (const json &entry : chain.history) {
            if (entry.at("height").get<std::int64_t>() <= 0)
                kept.push_back(entry);
        }
        return kept;
    }
    if (method == QLatin1String("blockchain.transaction.get"))
        return chain.transactions.at(request.at("params").at(0).get<std::string>());
    if (method == QLatin1String("blockchain.scripthash.subscribe"))
        return chain.status;
    return {{"height", chain.tip}, {"hex", "00"}};
}

} // namespace synctest
