#pragma once

// A wallet in sync tests: a scriptable local Electrum server that answers from a small chain
// of the test's making, the real Electrum client connected to it, a real cache file, the
// wallet's key, and a state monitor whose signals are recorded on the main thread.
//
//   SyncWorld world;
//   QVERIFY(world.Open(folder));            // cache, key, server, client connected
//   world.chain.history = {HistoryEntry("aa", 12)};
//   world.chain.transactions["aa"] = Transaction("aa", 3, 1700000000, {Output(0.5, 0, {"fAddr"})});
//   world.MakeMonitor();
//   world.monitor->start();
//   QTRY_VERIFY(world.monitor->isSynced());
//   world.Close();                         // before the next Open

#include "core/monitoring/statemonitoring.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "fixtures/electrum/fixedconfigurator.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vlywallet::electrum {
class ElectrumObserver;
}

namespace synctest {

using nlohmann::json;

/// {"name", "issuetxid", "qty", "type": "transfer"}
json AssetEntry(const std::string &name, std::int64_t qty, const std::string &issuetxid);
/// One output; `assets` is left out when null.
json Output(double value, std::int64_t n, const std::vector<std::string> &addresses, json assets = nullptr);
/// A verbose transaction; confirmations and blocktime are left out when not given.
json Transaction(const std::string &txid, std::optional<std::int64_t> confirmations,
                 std::optional<std::int64_t> blocktime, const std::vector<json> &outputs);
json Unspent(const std::string &txHash, std::int64_t txPos, std::int64_t value, std::int64_t height);
json HistoryEntry(const std::string &txHash, std::int64_t height);

/// What the server knows of the wallet. Answers are read when a request arrives.
struct Chain {
    std::int64_t confirmed{0};
    std::int64_t unconfirmed{0};
    json unspent = json::array();
    json history = json::array();
    std::map<std::string, json> transactions;
    std::uint64_t tip{100};
    json status = "status-1";
    /// Refuse the start-height form of the history request as invalid params.
    bool refuseStartHeight{false};
    /// Answer the start-height form as such a server does (confirmed entries at or above it,
    /// then the mempool) instead of with the whole history.
    bool honourStartHeight{false};
};

/// Records the monitor's signals as they reach the main thread.
class SignalLog : public QObject
{
    Q_OBJECT

public:
    QList<QList<vlywallet::Structs::Asset>> assetLists;
    QList<vlywallet::TransactionVerbose> transactions;
    QStringList statuses;
    QList<QStringList> removals;

public Q_SLOTS:
    void onAssets(const QList<vlywallet::Structs::Asset> &assets) { assetLists << assets; }
    void onTransaction(const vlywallet::TransactionVerbose &tx) { transactions << tx; }
    void onRemoved(const QStringList &ids) { removals << ids; }
};

class SyncWorld : public QObject
{
    Q_OBJECT

public:
    SyncWorld();
    ~SyncWorld() override;

    /// Cache file in `cacheFolder` (made new), the wallet's key, the server and a connected
    /// client. False when any of them fails.
    bool Open(const QString &cacheFolder);
    /// The monitor, built now so that it reads the cache as it stands.
    void MakeMonitor();
    /// Runs the main loop until no step runs, then delivers what the steps handed over (values,
    /// statuses, recorded signals). False when steps still run after 30 s. Only for a state in
    /// which nothing can launch a step again (no retry due, no notification on its way): with a
    /// retry pending, "no step runs" is a passing moment, and a test waits for what it is about.
    bool Settle();
    /// Stops the client, waits until no step runs, then releases monitor, client and server.
    void Close();

    QString ScriptHash() const;
    QString CacheFile() const;
    /// Requests of one method that reached the server so far.
    int Count(const QString &method) const;
    QList<json> Requests(const QString &method) const;
    /// The transaction ids asked for, in order.
    QStringList FetchedTransactions() const;

    /// Requests of `method` get no answer until `Release`.
    void Stall(const QString &method);
    /// Answers every held request of `method` from the chain as it stands now.
    void Release(const QString &method);
    /// The next `times` requests of `method` fail with this error answer, after `skip` more that
    /// go through.
    void Fail(const QString &method, int times, int code = -1, const QString &message = QStringLiteral("busy"),
              int skip = 0);

    Chain chain;
    vlywallet::testing::ElectrumTestServer server;
    QSharedPointer<vlywallet::electrum::ElectrumObserver> client;
    std::unique_ptr<vlywallet::StateMonitoring> monitor;
    SignalLog signalLog;

private:
    void InstallHandlers();
    vlywallet::testing::ElectrumReply Reply(const QString &method, const json &request);
    json Result(const QString &method, const json &request) const;

    std::unique_ptr<FixedConfigurator> m_configurator;
    QString m_cacheFolder;
    QMap<QString, QList<json>> m_stalled;
    QSet<QString> m_stalling;
    struct Failure {
        int skip{0};
        int times{0};
        int code{-1};
        QString message;
    };
    QMap<QString, Failure> m_failures;
};

} // namespace synctest
