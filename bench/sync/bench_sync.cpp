// The first full synchronisation of a wallet against the local Electrum server answering at
// once, with the cache on disk and the log written to a file as the app does. Each history size
// runs in a child process of its own, so that its peak memory is its own.
//
//   bench_sync                 all sizes (100, 1000, 5000 transactions, 50 asset outputs)
//   bench_sync --size N        one size
//
// Besides the whole synchronisation it times the two parts it is made of, each on its own: the
// round trips of the same requests without cache writes, and the cache writes of the same
// records without the server.

#include "benchsupport.h"
#include "common/log/filesink.h"
#include "common/log/logger.h"
#include "core/database/vlywalletdatabase.h"
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"
#include "fixtures/electrum/eventloopwait.h"
#include "fixtures/sync/syncworld.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <cstdio>
#include <string>

using namespace synctest;
using vlywallet::core::database::SqlDatabaseConfig;
using vlywallet::core::database::VlyWalletDatabase;

namespace {

using HistoryList = std::vector<vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement>;
using UnspentList = std::vector<vlywallet::electrum::btc_utxo::BtcUtxoElement>;

constexpr int kAssetOutputs = 50;
constexpr int kCoinOutputs = 20;
constexpr int kAssetNames = 10;

std::string txid(int i)
{
    char text[65];
    // Never all decimal digits: such a parameter would go out as a bare number.
    std::snprintf(text, sizeof text, "f%063x", i + 1);
    return text;
}

/// A wallet with `size` history transactions; the first 50 also hold its asset outputs.
void fillChain(Chain &chain, int size)
{
    const std::string rawHex(900, 'a'); // a transaction of about 450 bytes
    for (int i = 0; i < size; ++i) {
        const std::string id = txid(i);
        const std::int64_t height = 1000 + i;
        std::vector<json> outputs;
        if (i < kAssetOutputs) {
            outputs = {Output(0, 0, {"fWalletAddress0000000000000000000000"},
                              json::array({AssetEntry("CARD" + std::to_string(i % kAssetNames), 1 + i % 3,
                                                      txid(900000 + i % kAssetNames))})),
                       Output(0.0001, 1, {"fSenderAddress0000000000000000000000"})};
            chain.unspent.push_back(Unspent(id, 0, 0, height));
        } else {
            outputs = {Output(0.5, 0, {"fWalletAddress0000000000000000000000"}),
                       Output(12.25, 1, {"fSenderAddress0000000000000000000000"})};
            if (i < kAssetOutputs + kCoinOutputs)
                chain.unspent.push_back(Unspent(id, 0, 50000000, height));
        }
        json tx = Transaction(id, size - i, 1700000000 + i * 60, outputs);
        tx["hex"] = rawHex;
        tx["vin"] = json::array({{{"txid", txid(700000 + i)},
                                  {"vout", 1},
                                  {"scriptSig", {{"asm", "3044"}, {"hex", std::string(214, 'b')}}},
                                  {"sequence", 4294967295U}}});
        chain.transactions[id] = std::move(tx);
        chain.history.push_back(HistoryEntry(id, height));
    }
    chain.confirmed = 12345678900;
    chain.tip = 1000 + size;
}

template <typename Work> double timedOnPool(Work work)
{
    QElapsedTimer timer;
    timer.start();
    auto future = QtConcurrent::run(work);
    vlywallet::testing::SpinUntil([&future] { return future.isFinished(); }, 600000);
    return timer.elapsed() / 1000.0;
}

int runOne(int size)
{
    QTemporaryDir folder;
    vlywallet::log::Logger::instance().removeAllSinks();
    vlywallet::log::Logger::instance().addSink(std::make_shared<vlywallet::log::FileSink>(
        QString(folder.path() + QStringLiteral("/vlywallet.log")).toStdString()));

    SyncWorld world;
    fillChain(world.chain, size);
    if (!world.Open(folder.path())) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    world.MakeMonitor();
    const long rssBefore = long(vlywallet::bench::ProcStatusKb("VmRSS"));

    // The whole first synchronisation.
    QElapsedTimer timer;
    timer.start();
    world.monitor->start();
    const bool done = vlywallet::testing::SpinUntil(
        [&world] { return world.monitor->isSynced() && world.monitor->runningSteps() == 0; }, 600000);
    const double total = timer.elapsed() / 1000.0;
    const long peak = long(vlywallet::bench::ProcStatusKb("VmHWM"));
    QCoreApplication::sendPostedEvents();
    if (!done || world.signalLog.transactions.size() != size) {
        std::fprintf(stderr, "sync did not complete (%d transactions)\n",
                     int(world.signalLog.transactions.size()));
        return 1;
    }
    const qint64 dbBytes = QFileInfo(world.CacheFile()).size();

    // The same requests, one after another, without the cache.
    const QString hash = world.ScriptHash();
    auto *client = world.client.data();
    const double roundTrips = timedOnPool([client, hash, size] {
        vlywallet::electrum::RequestHistory(client, hash, 0);
        for (int i = 0; i < size; ++i)
            vlywallet::electrum::RequestTransactionVerbose(client, QString::fromStdString(txid(i)));
        vlywallet::electrum::RequestUnspent(client, hash);
        for (int i = 0; i < kAssetOutputs; ++i)
            vlywallet::electrum::RequestTransactionVerbose(client, QString::fromStdString(txid(i)));
    });

    // The same cache writes on a fresh cache, without the server.
    std::vector<vlywallet::TransactionVerbose> records;
    for (int i = 0; i < size; ++i)
        records.push_back(world.chain.transactions.at(txid(i)).get<vlywallet::TransactionVerbose>());
    const auto history = world.chain.history.get<HistoryList>();
    const auto unspent = world.chain.unspent.get<UnspentList>();
    const QList<vlywallet::Structs::Asset> assets = world.signalLog.assetLists.value(0);
    SqlDatabaseConfig config;
    config.SetDatabasePath(folder.path() + QStringLiteral("/writes"));
    config.name = QStringLiteral("vlywallet.db");
    world.Close();
    VlyWalletDatabase::CreateDatabase(config);
    const double cacheWrites = timedOnPool([&] {
        VlyWalletDatabase::UpdateUtxos(unspent);
        VlyWalletDatabase::UpdateAssets(assets);
        VlyWalletDatabase::UpdateCompactHistory(history);
        for (int i = 0; i < size; ++i)
            VlyWalletDatabase::UpdateVerboseHistory(records[static_cast<std::size_t>(i)], 1000 + i);
    });

    std::printf("%d %.3f %.3f %.3f %ld %ld %lld\n", size, total, roundTrips, cacheWrites, rssBefore, peak,
                static_cast<long long>(dbBytes));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int sizeAt = args.indexOf(QStringLiteral("--size"));
    if (sizeAt > 0 && sizeAt + 1 < args.size())
        return runOne(args.at(sizeAt + 1).toInt());

    std::printf("first full synchronisation, %d asset outputs, %d coin outputs, server answering at once\n",
                kAssetOutputs, kCoinOutputs);
    std::printf("%8s %9s %12s %12s %11s %11s %10s\n", "history", "sync s", "round trips", "cache writes",
                "RSS before", "peak RSS", "cache file");
    for (const int size : {100, 1000, 5000}) {
        QProcess child;
        child.start(app.applicationFilePath(), {QStringLiteral("--size"), QString::number(size)});
        if (!child.waitForFinished(1800000) || child.exitCode() != 0) {
            std::printf("%8d failed: %s\n", size, child.readAllStandardError().constData());
            continue;
        }
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 7)
            continue;
        std::printf("%8s %9s %11ss %11ss %8s kB %8s kB %7.1f MB\n", f[0].constData(), f[1].constData(),
                    f[2].constData(), f[3].constData(), f[4].constData(), f[5].constData(),
                    f[6].toDouble() / 1e6);
    }
    return 0;
}
