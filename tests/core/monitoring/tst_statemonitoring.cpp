/*
 * Drives a StateMonitoring against the scripted server of a SyncWorld and compares the requests
 * sent, the cache tables, the recorded signals and the status texts. init opens a new world with
 * an empty cache for each test and cleanup closes it. The usual path is to fill the chain and,
 * where needed, the cache, build the monitor, call start or a single step, wait, and compare. The
 * cache is seeded before the monitor is built, because the monitor takes its start height from it.
 * Steps run beside the main thread, so results are compared only after Settle or a QTRY macro.
 */
#include "core/database/vlywalletdatabase.h"
#include "core/monitoring/statemonitoring.h"
#include "electrum/electrumobserver.h"
#include "fixtures/database/rawquery.h"
#include "fixtures/log/memorylogsink.h"
#include "fixtures/sync/syncworld.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace synctest;
using testdb::rowCount;
using vlywallet::StateMonitoring;
using vlywallet::core::database::VlyWalletDatabase;
using vlywallet::Structs::Asset;

namespace {

// An upper bound and not a delay: the waits return as soon as their condition holds, so a larger
// value makes only failing tests slower.
constexpr int kWaitMs = 30000;
const QString kBalance = QStringLiteral("blockchain.scripthash.get_balance");
const QString kUnspent = QStringLiteral("blockchain.scripthash.listunspent");
const QString kHistory = QStringLiteral("blockchain.scripthash.get_history");
const QString kTransaction = QStringLiteral("blockchain.transaction.get");
const QString kSubscribe = QStringLiteral("blockchain.scripthash.subscribe");
const QString kHeaders = QStringLiteral("blockchain.headers.subscribe");

QList<qint64> heights(const QString &list)
{
    // SkipEmptyParts turns "" into an empty list; without it the empty text would give one part,
    // read as height 0.
    QList<qint64> values;
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values << part.trimmed().toLongLong();
    return values;
}

std::string txidFor(qint64 height, int index)
{
    // The index keeps ids apart when a height occurs twice and shows the place in the answer: a
    // second entry at height 15 is "tx1at15".
    return "tx" + std::to_string(index) + "at" + std::to_string(height);
}

/// Stores one compact entry and one verbose transaction at `height`, so that the monitor's
/// start height becomes `height`.
void seedStartHeight(qint64 height)
{
    vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement entry;
    entry.tx_hash = "seed";
    entry.height = height;
    // A failing QVERIFY in a helper leaves just the helper; the calling test goes on, already
    // marked as failed.
    QVERIFY(VlyWalletDatabase::UpdateCompactHistory({entry}));
    vlywallet::TransactionVerbose tx;
    tx.txid = std::make_shared<std::string>("seed");
    QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(tx, height));
}

/// The server lists the seed too, last, as a confirmed transaction it knows; without it the
/// seed would be a payment the server no longer lists, and the pass would delete it.
void listSeed(Chain &chain, qint64 height)
{
    chain.history.push_back(HistoryEntry("seed", height));
    chain.transactions["seed"] = Transaction("seed", 3, 1700000000, {Output(1, 0, {"f"})});
}

/// "A@10,M@0" as history entries; every entry above 0 is confirmed, with a transaction the
/// server knows.
void setHistory(Chain &chain, const QString &list)
{
    // The history is replaced, but chain.transactions keeps the ids of earlier calls, so the
    // server still knows a transaction that has dropped out of the list. A@10 gets 3 confirmations
    // and block time 1700000010, M@0 gets neither.
    chain.history = json::array();
    for (const QString &part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList idAndHeight = part.split(QLatin1Char('@'));
        const std::string txid = idAndHeight.at(0).toStdString();
        const qint64 height = idAndHeight.at(1).toLongLong();
        chain.history.push_back(HistoryEntry(txid, height));
        chain.transactions[txid]
            = Transaction(txid, height > 0 ? std::optional<std::int64_t>(3) : std::nullopt,
                          height > 0 ? std::optional<std::int64_t>(1700000000 + height) : std::nullopt,
                          {Output(0.1, 0, {"fMine"})});
    }
}

/// The ids of one cache table, sorted, and their heights, through a connection of the test's own.
QStringList storedIds(const QString &file, const QString &table)
{
    // Reads the file without the wallet's own database class, so the check does not lean on the
    // code that wrote it. The query names no order, hence the sort; it compares text, so "A@10"
    // would come before "A@9".
    QStringList ids;
    for (const QVariantList &row :
         testdb::rawQuery(file, QStringLiteral("SELECT txhash, height FROM ") + table))
        ids << row.at(0).toString() + QLatin1Char('@') + row.at(1).toString();
    ids.sort();
    return ids;
}

QStringList rowIds(const QList<vlywallet::Data::Transaction> &rows)
{
    QStringList ids;
    for (const auto &row : rows)
        ids << row.transactionId;
    ids.sort();
    return ids;
}

} // namespace

class TestStateMonitoring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Installed once for the whole run, so a test that looks at the log compares with a count
        // taken at its own start, not with zero.
        m_log = testlog::installMemorySink();
    }

    void init()
    {
        // Each test gets its own world in the same folder. Open removes the database that the test
        // before left there, so no test sees another's cache.
        m_world = std::make_unique<SyncWorld>();
        QVERIFY(m_world->Open(m_folder.path()));
    }

    void cleanup()
    {
        m_world->Close();
        m_world.reset();
    }

    void theFirstPassStoresAndAnnouncesEverything()
    {
        Chain &chain = m_world->chain;
        // 150000000 - 50000000 = 100000000 units, and 100000000 units make one coin, so the
        // balance must come out as 1.0.
        chain.confirmed = 150000000;
        chain.unconfirmed = -50000000;
        chain.tip = 812345;
        chain.status = "abc";
        // A, B and D have value 0 and are looked up for assets; C carries 5000 and is not. The
        // position picks the output: for B it is 1, so the first output with 0.5 is passed over
        // and the assets come from the second.
        chain.unspent = {Unspent("A", 0, 0, 90), Unspent("B", 1, 0, 91), Unspent("C", 0, 5000, 92),
                         Unspent("D", 0, 0, 93)};
        chain.transactions["A"]
            = Transaction("A", 10, 1700000000,
                          {Output(0, 0, {"fAddr1", "fAddr2"},
                                  {AssetEntry("X", 5, "issueX"), AssetEntry("Y", 1, "issueY")})});
        chain.transactions["B"] = Transaction(
            "B", 9, 1700000500,
            {Output(0.5, 0, {"fOther"}),
             Output(0, 1, {"fAddr3"}, {AssetEntry("X", 5, "issueX2"), AssetEntry("x", 2, "issuex")})});
        // D's output has no asset list: it costs a fetch and adds nothing to the sums.
        chain.transactions["D"] = Transaction("D", 8, 1700000900, {Output(0, 0, {"fAddr4"})});
        chain.history = {HistoryEntry("H1", 100), HistoryEntry("H2", 101), HistoryEntry("M", 0)};
        chain.transactions["H1"] = Transaction("H1", 2, 1700001000, {Output(1.5, 0, {"fMine"})});
        chain.transactions["H2"] = Transaction("H2", 1, 1700002000, {Output(0.25, 0, {"fMine"})});
        chain.transactions["M"] = Transaction("M", std::nullopt, std::nullopt, {Output(0.1, 0, {"fMine"})});
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        QSignalSpy balance(&monitor, &StateMonitoring::balanceChanged);
        QSignalSpy block(&monitor, &StateMonitoring::currentBlockChanged);
        // QML reads these values on the main thread: they may only change there.
        QAtomicInt changedOffMainThread;
        // The three signals have the same signature, so their pointers fit in one list. The direct
        // connection is the point of the check: the lambda runs in the thread that emits, while a
        // queued one would arrive on the main thread whoever emitted. The counter is atomic
        // because other threads might raise it.
        for (const auto notify : {&StateMonitoring::balanceChanged, &StateMonitoring::currentBlockChanged,
                                  &StateMonitoring::electrumStatusChanged}) {
            connect(
                &monitor, notify, &monitor,
                [&changedOffMainThread, &monitor] {
                    if (QThread::currentThread() != monitor.thread())
                        changedOffMainThread.ref();
                },
                Qt::DirectConnection);
        }

        monitor.start();

        QVERIFY(m_world->Settle());
        QVERIFY(monitor.isSynced());
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.assetLists.size(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.transactions.size(), 3, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(monitor.currentBlock(), 812345ULL, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(balance.count(), 1, kWaitMs);

        // Balance: confirmed plus unconfirmed, in coins.
        QCOMPARE(monitor.balanceStatus(), 1.0);
        QVERIFY(block.count() >= 1);

        // Assets: one verbose transaction per value-0 output, summed by exact name, in order
        // of first appearance; members of the first output that held the asset.
        // The assets and history steps run side by side; each keeps its own order.
        const QStringList fetched = m_world->FetchedTransactions();
        QStringList byAssets;
        QStringList byHistory;
        // Ids starting with H and the id M come from the history, the others from the unspent
        // outputs, so the common log of fetches splits into two ordered lists. The parentheses let
        // the condition choose the list before the id is appended.
        for (const QString &txid : fetched)
            (txid.startsWith(QLatin1Char('H')) || txid == QLatin1String("M") ? byHistory : byAssets) << txid;
        QCOMPARE(byAssets, (QStringList {"A", "B", "D"}));
        const QList<Asset> assets = m_world->signalLog.assetLists.at(0);
        QCOMPARE(assets.size(), 3);
        // X is 5 from A plus 5 from B = 10, with the addresses, issue and time of A, since A came
        // first. The asset "x" differs in case and stays one of its own.
        QCOMPARE(assets.at(0).name, QStringLiteral("X"));
        QCOMPARE(assets.at(0).qty, 10);
        QCOMPARE(assets.at(0).from, QStringLiteral("fAddr1\nfAddr2"));
        QCOMPARE(assets.at(0).issuetxid, QStringLiteral("issueX"));
        QCOMPARE(assets.at(0).datetime, QDateTime::fromSecsSinceEpoch(1700000000, Qt::LocalTime));
        QVERIFY(assets.at(0).image.isNull());
        QCOMPARE(assets.at(1).name, QStringLiteral("Y"));
        QCOMPARE(assets.at(2).name, QStringLiteral("x"));
        QCOMPARE(assets.at(2).from, QStringLiteral("fAddr3"));
        // The four unspent outputs are stored, also C, which was not looked up.
        QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("utxo")), 4);
        auto stored = QSharedPointer<QList<Asset>>::create();
        QVERIFY(VlyWalletDatabase::GetAllAssets(stored));
        QCOMPARE(stored->size(), 3);

        // History: asked from 0 (empty cache), every entry fetched, stored and announced.
        QCOMPARE(m_world->Requests(kHistory).size(), 1);
        QCOMPARE(m_world->Requests(kHistory).at(0).at("params"),
                 json::array({m_world->ScriptHash().toStdString(), 0}));
        QCOMPARE(byHistory, (QStringList {"H1", "H2", "M"}));
        QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions_history")), 3);
        QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions")), 3);
        QCOMPARE(*m_world->signalLog.transactions.at(0).txid, std::string("H1"));
        // H2 at 101 is the highest confirmed entry; M at height 0 does not count.
        QCOMPARE(monitor.historyStartHeight(), 101);

        // Subscriptions and what the steps showed.
        QCOMPARE(m_world->Count(kSubscribe), 1);
        QCOMPARE(m_world->Count(kHeaders), 1);
        QCOMPARE(m_world->Requests(kSubscribe).at(0).at("params"),
                 json::array({m_world->ScriptHash().toStdString()}));
        const QStringList statuses = m_world->signalLog.statuses;
        QVERIFY(statuses.contains(QStringLiteral("Assets sync")));
        QVERIFY(statuses.contains(QStringLiteral("TX sync")));
        // One "Ok" comes from the assets step and one from the history step; the other three steps
        // show no text.
        QCOMPARE(statuses.count(QStringLiteral("Ok")), 2);
        QCOMPARE(monitor.electrumStatus(), QStringLiteral("Ok"));
        QCOMPARE(m_world->Count(kBalance), 1);
        QCOMPARE(m_world->Count(kUnspent), 1);
        QCOMPARE(changedOffMainThread.loadAcquire(), 0);
    }

    void balances_data()
    {
        QTest::addColumn<qint64>("confirmed");
        QTest::addColumn<qint64>("unconfirmed");
        QTest::addColumn<double>("coins");
        QTest::newRow("positive") << qint64(150000000) << qint64(-50000000) << 1.0;
        // The sum may be negative, -300000000 units being -3.0 coins, and in the next row a single
        // unit must not be lost in the conversion.
        QTest::newRow("negative") << qint64(0) << qint64(-300000000) << -3.0;
        QTest::newRow("one unit") << qint64(1) << qint64(0) << 0.00000001;
    }

    void balances()
    {
        QFETCH(qint64, confirmed);
        QFETCH(qint64, unconfirmed);
        QFETCH(double, coins);
        m_world->chain.confirmed = confirmed;
        m_world->chain.unconfirmed = unconfirmed;
        m_world->MakeMonitor();
        QSignalSpy balance(m_world->monitor.get(), &StateMonitoring::balanceChanged);
        m_world->monitor->updateVlyBalance();
        // The value changes on the main thread, which is busy here until wait runs the event loop,
        // so the signal cannot slip by between the call and the wait.
        QVERIFY(balance.wait(kWaitMs));
        QCOMPARE(m_world->monitor->balanceStatus(), coins);
    }

    void stopRule_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QString>("answer"); // heights in answer order
        QTest::addColumn<QString>("fetched"); // heights fetched, in order
        QTest::addColumn<qint64>("nextStart");
        QTest::addColumn<bool>("confirmed"); // every fetched entry above 0 is confirmed
        // A pass walks the answer in order and stops at the first entry it does not want; what
        // follows is not fetched, even if its height would fit. With start 11 the entry of height
        // 0 ends the pass after 12 and 15, and the next start is 15, the highest confirmed height
        // met.
        QTest::newRow("11: 12, 15, 0") << qint64(11) << "12,15,0"
                                       << "12,15" << qint64(15) << true;
        // 10 is below 11 and stops the pass at once. No confirmed entry was fetched, so the next
        // start is 0, the whole history.
        QTest::newRow("11: 10, 12") << qint64(11) << "10,12"
                                    << "" << qint64(0) << true;
        // Height -1 does not stop the pass, unlike 0 in the first row.
        QTest::newRow("11: 12, -1, 15") << qint64(11) << "12,-1,15"
                                        << "12,-1,15" << qint64(15) << true;
        // A start of -1 takes the entry of height -1 and stops at 5; with nothing confirmed
        // fetched, the next start is 0.
        QTest::newRow("-1: -1, 5") << qint64(-1) << "-1,5"
                                   << "-1" << qint64(0) << true;
        QTest::newRow("0: everything") << qint64(0) << "3,4,0,-1"
                                       << "3,4,0,-1" << qint64(4) << true;
        // A height alone does not move the start: these entries lie above 0 but have no
        // confirmations, so it stays 0.
        QTest::newRow("unconfirmed only") << qint64(0) << "3,4"
                                          << "3,4" << qint64(0) << false;
        QTest::newRow("empty history") << qint64(11) << ""
                                       << "" << qint64(0) << true;
    }

    void stopRule()
    {
        QFETCH(qint64, start);
        QFETCH(QString, answer);
        QFETCH(QString, fetched);
        QFETCH(qint64, nextStart);
        QFETCH(bool, confirmed);
        // 0 is what an empty cache gives, so a row with that start needs no seed.
        if (start != 0)
            seedStartHeight(start);
        const QList<qint64> answerHeights = heights(answer);
        for (int i = 0; i < answerHeights.size(); ++i) {
            const qint64 height = answerHeights.at(i);
            const std::string txid = txidFor(height, i);
            m_world->chain.history.push_back(HistoryEntry(txid, height));
            // Unconfirmed entries alternate by index: odd ones carry 0 confirmations, even ones
            // lack the key, so the row "unconfirmed only" meets both forms.
            const bool isConfirmed = confirmed && height > 0;
            m_world->chain.transactions[txid]
                = Transaction(txid,
                              isConfirmed ? std::optional<std::int64_t>(3)
                                          : (i % 2 ? std::optional<std::int64_t>(0) : std::nullopt),
                              std::nullopt, {Output(0.1, 0, {"fMine"})});
        }
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        QCOMPARE(monitor.historyStartHeight(), start);

        monitor.start();

        QVERIFY(m_world->Settle());
        QVERIFY(monitor.isSynced());
        const json params = m_world->Requests(kHistory).at(0).at("params");
        // -1 is sent as a string and the other starts as numbers; dump keeps the quotes, which is
        // how the two are told apart.
        QCOMPARE(params.at(1).dump(), start < 0 ? std::string("\"-1\"") : std::to_string(start));
        QStringList expected;
        const QList<qint64> fetchedHeights = heights(fetched);
        // Since the pass stops and does not skip, the fetched entries are the front of the answer,
        // and the loop takes as many ids from there as heights are expected. The answer 12, 15, 0
        // with two fetched heights gives tx0at12 and tx1at15.
        for (int i = 0; i < answerHeights.size() && expected.size() < fetchedHeights.size(); ++i)
            expected << QString::fromStdString(txidFor(answerHeights.at(i), i));
        QCOMPARE(m_world->FetchedTransactions(), expected);
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.transactions.size(), expected.size(), kWaitMs);
        QCOMPARE(monitor.historyStartHeight(), nextStart);
        // The compact history is stored whole, also past the entry that stopped the pass. The seed
        // is not in the answer: as a payment the server no longer lists, it went.
        QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions_history")),
                 answerHeights.size());
        // Verbose rows exist for fetched entries only: with start 11 and the answer 10, 12 the
        // compact table has 2 rows and this one has 0.
        QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions")), expected.size());
        QCOMPARE(m_world->signalLog.statuses.contains(QStringLiteral("TX sync")), true);
        QCOMPARE(monitor.electrumStatus(), QStringLiteral("Ok"));
    }

    // A real node after a reorganisation: it answers from the start height on, and what it no
    // longer lists there has left the chain (or the mempool) and goes from the cache and the list.
    void whatTheServerNoLongerListsLeavesTheCache_data()
    {
        QTest::addColumn<QString>("before"); // the server's history at the first pass
        QTest::addColumn<QString>("after"); // and at the second
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("stored"); // both tables afterwards, id@height
        // The first pass leaves 12 as the start height. From there the server lists C and no
        // longer B, so B goes; A lies below the start and stays, since the whole history still
        // lists it.
        QTest::newRow("mined payment replaced by a conflicting spend")
            << "A@10,B@12"
            << "A@10,C@12" << QStringList {"B"} << QStringList {"A@10", "C@12"};
        // The blocks below the top go too: the whole history tells.
        QTest::newRow("several blocks replaced")
            << "A@10,B@12,D@13"
            << "A@10,E@14" << QStringList {"B", "D"} << QStringList {"A@10", "E@14"};
        QTest::newRow("mempool entry dropped") << "A@10,M@0"
                                               << "A@10" << QStringList {"M"} << QStringList {"A@10"};
        QTest::newRow("mempool entry of an unconfirmed parent dropped")
            << "A@10,M@-1"
            << "A@10" << QStringList {"M"} << QStringList {"A@10"};
        // M moves from height 0 to 11: its id is still listed, so nothing is removed and only the
        // stored height changes.
        QTest::newRow("mempool entry mined") << "A@10,M@0"
                                             << "A@10,M@11" << QStringList {} << QStringList {"A@10", "M@11"};
        QTest::newRow("mempool entry still waiting")
            << "A@10,M@0"
            << "A@10,M@0" << QStringList {} << QStringList {"A@10", "M@0"};
        // Not asked for from the start height on, so the pass does not judge it.
        QTest::newRow("below the start height") << "A@10,B@12"
                                                << "B@12" << QStringList {} << QStringList {"A@10", "B@12"};
    }

    void whatTheServerNoLongerListsLeavesTheCache()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, stored);
        // updateHistory instead of start: no other step runs, so each "Ok" in the log stands for
        // one finished history pass.
        monitorHonouringStartHeights(before).updateHistory();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 1, kWaitMs);
        const QString file = m_world->CacheFile();
        const QStringList first = storedIds(file, QStringLiteral("transactions"));
        QCOMPARE(storedIds(file, QStringLiteral("transactions_history")), first);
        QVERIFY(m_world->signalLog.removals.isEmpty());

        // The server reads the chain when a request arrives, so this is enough to change what the
        // second pass sees.
        setHistory(m_world->chain, after);
        m_world->monitor->updateHistory();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 2, kWaitMs);

        // Works out the start height that the first pass must have left: for "A@10,M@0" it is 10.
        // Beginning at 0 keeps a mempool height of -1 out of it.
        qint64 highest = 0;
        for (const QString &part : before.split(QLatin1Char(',')))
            highest = std::max(highest, part.section(QLatin1Char('@'), 1).toLongLong());
        // Index 1 is the first request of the second pass. A removal causes one more, for the
        // whole history, which comes after it.
        QCOMPARE(m_world->Requests(kHistory).at(1).at("params").at(1), json(highest));
        QCOMPARE(storedIds(file, QStringLiteral("transactions")), stored);
        QCOMPARE(storedIds(file, QStringLiteral("transactions_history")), stored);
        // Removals may be spread over several signals, so the lists are joined and sorted before
        // the comparison.
        QStringList announced;
        for (const QStringList &ids : m_world->signalLog.removals)
            announced << ids;
        announced.sort();
        QCOMPARE(announced, removed);

        // A restart: a new monitor over the same cache, and the list as the wallet loads it.
        QTRY_COMPARE_WITH_TIMEOUT(m_world->monitor->runningSteps(), 0, kWaitMs);
        // The old monitor is destroyed here, but the log goes on, so the pass below brings the
        // third "Ok" and not the first.
        m_world->MakeMonitor();
        auto rows = QSharedPointer<QList<vlywallet::Data::Transaction>>::create();
        QVERIFY(VlyWalletDatabase::GetAllTransactions(rows));
        QStringList storedNames;
        for (const QString &entry : stored)
            storedNames << entry.section(QLatin1Char('@'), 0, 0);
        QCOMPARE(rowIds(*rows), storedNames);
        m_world->monitor->updateHistory();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 3, kWaitMs);
        QCOMPARE(storedIds(file, QStringLiteral("transactions")), stored);
    }

    // A reorganisation may mine a payment again lower than where it was seen, below the start
    // height: the whole history shows it, and it stays (under its new height) instead of leaving.
    void aTransactionMinedAgainBelowTheStartHeightStays()
    {
        StateMonitoring &monitor = monitorHonouringStartHeights(QStringLiteral("A@10,B@12"));
        monitor.updateHistory();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 1, kWaitMs);
        QCOMPARE(monitor.historyStartHeight(), 12);

        // From 12 on the server now lists nothing, so B looks gone and is removed. That removal
        // makes the pass ask once more from 0, where B turns up at 11.
        setHistory(m_world->chain, QStringLiteral("A@10,B@11"));
        monitor.updateHistory();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 2, kWaitMs);

        const QList<json> asked = m_world->Requests(kHistory);
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(1).at("params").at(1), json(12));
        QCOMPARE(asked.at(2).at("params").at(1), json(0));
        const QStringList both {"A@10", "B@11"};
        QCOMPARE(storedIds(m_world->CacheFile(), QStringLiteral("transactions")), both);
        QCOMPARE(storedIds(m_world->CacheFile(), QStringLiteral("transactions_history")), both);
        // Taken off the list and put back in the same pass, in that order.
        QCOMPARE(m_world->signalLog.removals, QList<QStringList> {QStringList {"B"}});
        // A and B from the first pass and B once more; A stayed in the cache and is not announced
        // again.
        QCOMPARE(m_world->signalLog.transactions.size(), 3);
        QCOMPARE(*m_world->signalLog.transactions.last().txid, std::string("B"));
        // The pass met no confirmed entry from 12 on: the next one asks for everything.
        QCOMPARE(monitor.historyStartHeight(), 0);
    }

    // Should the whole history fail after a removal, the retry asks for the whole history, so a
    // payment mined again lower down still comes back.
    void aFailedCheckOfTheWholeHistoryIsRetriedFromTheStart()
    {
        StateMonitoring &monitor = monitorHonouringStartHeights(QStringLiteral("A@10,B@12"));
        monitor.setRetryIntervalMs(50);
        monitor.updateHistory();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 1, kWaitMs);

        setHistory(m_world->chain, QStringLiteral("A@10,B@11"));
        // The answer from 12 goes through; the whole history after it fails once.
        m_world->Fail(kHistory, 1, -1, QStringLiteral("busy"), 1);
        monitor.updateHistory();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 2, kWaitMs);

        QList<std::int64_t> starts;
        for (const json &request : m_world->Requests(kHistory))
            starts << request.at("params").at(1).get<std::int64_t>();
        // 0 for the empty cache, 12 for the second pass, 0 for the check that fails and 0 again
        // for its retry. A retry from 12 would get an answer without B, and B would stay away.
        QCOMPARE(starts, (QList<std::int64_t> {0, 12, 0, 0}));
        // B left the cache before the failure, so the retry does not announce its removal a second
        // time.
        QCOMPARE(m_world->signalLog.removals, QList<QStringList> {QStringList {"B"}});
        QCOMPARE(*m_world->signalLog.transactions.last().txid, std::string("B"));
        QCOMPARE(storedIds(m_world->CacheFile(), QStringLiteral("transactions")),
                 (QStringList {"A@10", "B@11"}));
    }

    void aPassThatStoppedAtOnceAsksForTheWholeHistoryNext()
    {
        seedStartHeight(11);
        // The lower entry comes first, so with start 11 the pass stops before it reaches "high",
        // though 12 would qualify.
        m_world->chain.history = {HistoryEntry("low", 10), HistoryEntry("high", 12)};
        m_world->chain.transactions["low"] = Transaction("low", 5, 1, {Output(1, 0, {"f"})});
        m_world->chain.transactions["high"] = Transaction("high", 3, 2, {Output(1, 0, {"f"})});
        listSeed(m_world->chain, 11);
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        monitor.start();
        QVERIFY(m_world->Settle());
        QVERIFY(monitor.isSynced());
        QVERIFY(m_world->FetchedTransactions().isEmpty());
        QCOMPARE(monitor.historyStartHeight(), 0);

        // A header makes a synced monitor run its history step again, which is how this test gets
        // its second pass.
        m_world->server.SendNotification(kHeaders, json::array({{{"height", 13}, {"hex", "00"}}}));

        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kHistory), 2, kWaitMs);
        QVERIFY(m_world->Settle());
        QCOMPARE(m_world->Requests(kHistory).at(1).at("params").at(1), json(0));
        // From 0 each entry is wanted, also "low", and the start then moves to 12, the highest of
        // 10, 12 and 11.
        QCOMPARE(m_world->FetchedTransactions(), (QStringList {"low", "high", "seed"}));
        QCOMPARE(monitor.historyStartHeight(), 12);
        QCOMPARE(monitor.currentBlock(), 13ULL);
    }

    void startReadsTheStoredHeightsAgain()
    {
        seedStartHeight(50);
        m_world->MakeMonitor();
        QCOMPARE(m_world->monitor->historyStartHeight(), 50);
        // A wallet created after start-up: the cache is reset before the wallet opens.
        QVERIFY(VlyWalletDatabase::RemoveDatabase());
        QVERIFY(VlyWalletDatabase::CreateDatabase());

        // The monitor still holds 50 from its construction. start must read the cache anew, or it
        // would ask from 50 and pass over payments of the new wallet that lie lower.
        m_world->monitor->start();

        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kHistory), 1, kWaitMs);
        QCOMPARE(m_world->Requests(kHistory).at(0).at("params").at(1), json(0));
    }

    void serversRefusingAStartHeightAreAskedForTheWholeHistory()
    {
        seedStartHeight(11);
        m_world->chain.refuseStartHeight = true;
        m_world->chain.history = {HistoryEntry("h5", 5),   HistoryEntry("h11", 11), HistoryEntry("h12", 12),
                                  HistoryEntry("h15", 15), HistoryEntry("m0", 0),   HistoryEntry("m-1", -1)};
        for (const char *txid : {"h5", "h11", "h12", "h15"})
            m_world->chain.transactions[txid] = Transaction(txid, 4, 1700000000, {Output(1, 0, {"f"})});
        m_world->chain.transactions["m0"]
            = Transaction("m0", std::nullopt, std::nullopt, {Output(1, 0, {"f"})});
        m_world->chain.transactions["m-1"]
            = Transaction("m-1", std::nullopt, std::nullopt, {Output(1, 0, {"f"})});
        listSeed(m_world->chain, 11);
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;

        monitor.start();

        QVERIFY(m_world->Settle());
        QVERIFY(monitor.isSynced());
        const QList<json> asked = m_world->Requests(kHistory);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).at("params").size(), 2u);
        // After the refusal the request is repeated with the script hash alone, and the choice by
        // height falls to the wallet's side, which drops h5.
        QCOMPARE(asked.at(1).at("params"), json::array({m_world->ScriptHash().toStdString()}));
        // Kept: 11, 12, 15, then the mempool; the mempool entry of height 0 stops the pass.
        QCOMPARE(m_world->FetchedTransactions(), (QStringList {"h11", "h12", "h15", "seed"}));
        QCOMPARE(monitor.historyStartHeight(), 15);
        // The seed plus h11, h12, h15, m0 and m-1. h5 was dropped before the list was stored,
        // while m0 and m-1 are stored although they were not fetched.
        QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions_history")), 1 + 5);
    }

    void notificationsRefreshOnlyAfterTheFirstHistoryPass()
    {
        // With the history held, the other four steps can finish and one remains running, so the
        // monitor must not count as synced yet.
        m_world->Stall(kHistory);
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        monitor.start();
        QTRY_COMPARE_WITH_TIMEOUT(monitor.runningSteps(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kHistory), 1, kWaitMs);

        // Not synced yet: the header only moves the tip; the script hash does nothing.
        m_world->server.SendNotification(kSubscribe,
                                         json::array({m_world->ScriptHash().toStdString(), "new"}));
        m_world->server.SendNotification(kHeaders, json::array({{{"height", 777}, {"hex", "00"}}}));
        QTRY_COMPARE_WITH_TIMEOUT(monitor.currentBlock(), 777ULL, kWaitMs);
        // The script-hash notification was sent first on the same connection, so once the header
        // has moved the tip it has been handled as well. The count of 1 shows that it launched
        // nothing.
        QCOMPARE(monitor.runningSteps(), 1);
        QVERIFY(!monitor.isSynced());

        m_world->Release(kHistory);
        QVERIFY(m_world->Settle());
        QVERIFY(monitor.isSynced());
        // The early notifications are not kept for later: each of these steps has still asked
        // once.
        QCOMPARE(m_world->Count(kBalance), 1);
        QCOMPARE(m_world->Count(kUnspent), 1);
        QCOMPARE(m_world->Count(kHistory), 1);

        // Synced: a header launches the history, a script-hash change balance, assets and history.
        m_world->server.SendNotification(kHeaders, json::array({{{"height", 778}, {"hex", "00"}}}));
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kHistory), 2, kWaitMs);
        QVERIFY(m_world->Settle());
        QCOMPARE(monitor.currentBlock(), 778ULL);
        QCOMPARE(m_world->Count(kBalance), 1);

        m_world->server.SendNotification(kSubscribe,
                                         json::array({m_world->ScriptHash().toStdString(), "newer"}));
        QTRY_VERIFY_WITH_TIMEOUT(m_world->Count(kBalance) == 2 && m_world->Count(kUnspent) == 2
                                     && m_world->Count(kHistory) == 3,
                                 kWaitMs);
        QVERIFY(m_world->Settle());
        // A subscription belongs to the connection, so a refresh does not send it again.
        QCOMPARE(m_world->Count(kSubscribe), 1);
        QCOMPARE(m_world->Count(kHeaders), 1);
    }

    void everyReconnectionAfterStartRunsAllFiveSteps()
    {
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        // The spy counts from here on; the connection made by Open came earlier and is not in it,
        // which is why the test expects 1, 2 and 3 connections in turn.
        QSignalSpy connected(m_world->client.data(), &vlywallet::electrum::ElectrumObserver::Connected);

        // Before start a reconnection launches nothing; its texts still reach the status.
        m_world->client->Reconnect();
        QVERIFY(connected.wait(kWaitMs));
        QCOMPARE(monitor.runningSteps(), 0);
        QCOMPARE(monitor.electrumStatus(), QStringLiteral("Connected"));
        QVERIFY(m_world->signalLog.statuses.contains(QStringLiteral("Reconnect")));

        monitor.start();
        QVERIFY(m_world->Settle());
        QVERIFY(monitor.isSynced());
        // One method per step. The chain is empty, so no step has a transaction to fetch on top.
        const QStringList methods {kBalance, kUnspent, kHistory, kSubscribe, kHeaders};
        for (const QString &method : methods)
            QCOMPARE(m_world->Count(method), 1);

        // A connection the server lost (the client comes back after its 5000 ms) ...
        m_world->server.DropConnections();
        QTRY_VERIFY_WITH_TIMEOUT(connected.count() == 2 && m_world->Count(kHeaders) == 2, kWaitMs);
        QVERIFY(m_world->Settle());
        QVERIFY(m_world->signalLog.statuses.contains(QStringLiteral("Disconnected")));
        // ... and one the client made anew.
        m_world->client->Reconnect();
        QTRY_VERIFY_WITH_TIMEOUT(connected.count() == 3 && m_world->Count(kHeaders) == 3, kWaitMs);
        QVERIFY(m_world->Settle());
        // Three rounds: start and the two reconnections after it. The one before start added none.
        for (const QString &method : methods)
            QCOMPARE(m_world->Count(method), 3);
    }

    void aFailingRequestIsSentAgainAfterFiveSeconds()
    {
        m_world->Fail(kBalance, 1);
        m_world->chain.confirmed = 200000000;
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        QCOMPARE(monitor.retryIntervalMs(), 5000);
        QSignalSpy balance(&monitor, &StateMonitoring::balanceChanged);
        // The sink is shared by the tests, so a difference is checked: a failure that is followed
        // by a retry writes no line naming StateMonitoring.
        const int linesBefore = m_log->containing(QStringLiteral("StateMonitoring"));

        monitor.updateVlyBalance();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kBalance), 1, kWaitMs);
        QElapsedTimer sinceFailure;
        // The clock starts when the test notices the request, which may be a little after the
        // retry timer was armed. 5 % off 5000 is 4750, and the limit of 4700 leaves another 50 ms
        // for that delay.
        sinceFailure.start();

        QVERIFY(balance.wait(kWaitMs));
        // A coarse timer may fire up to 5 % early; the wait's timeout bounds it from above.
        QVERIFY2(sinceFailure.elapsed() >= 4700, qPrintable(QString::number(sinceFailure.elapsed())));
        QCOMPARE(m_world->Count(kBalance), 2);
        QCOMPARE(monitor.balanceStatus(), 2.0);
        QCOMPARE(m_log->containing(QStringLiteral("StateMonitoring")), linesBefore);
    }

    void eachStepRetriesAsOftenAsItFails_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("status"); // shown while the failures last
        // An empty status marks a step that shows no text: the balance and both subscriptions.
        QTest::newRow("balance") << kBalance << -1 << QString();
        QTest::newRow("unspent outputs") << kUnspent << -1 << QStringLiteral("Assets sync");
        QTest::newRow("verbose transaction of an asset")
            << kTransaction << -5 << QStringLiteral("Assets sync");
        QTest::newRow("history") << kHistory << -32600 << QStringLiteral("TX sync");
        QTest::newRow("script-hash subscription") << kSubscribe << -1 << QString();
        QTest::newRow("header subscription") << kHeaders << -1 << QString();
    }

    void eachStepRetriesAsOftenAsItFails()
    {
        QFETCH(QString, method);
        QFETCH(int, code);
        QFETCH(QString, status);
        // json::array: a braced single element is a copy of it, not a list, under clang.
        m_world->chain.unspent = json::array({Unspent("A", 0, 0, 5)});
        m_world->chain.transactions["A"]
            = Transaction("A", 1, 1, {Output(0, 0, {"f"}, json::array({AssetEntry("X", 1, "i")}))});
        m_world->chain.tip = 4242;
        // Two failures and then success: three requests of the method in sum, and only the third
        // pass completes.
        m_world->Fail(method, 2, code);
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        monitor.setRetryIntervalMs(50);
        const QStringList expectedOnce {kBalance, kUnspent, kTransaction, kHistory, kSubscribe, kHeaders};

        // Only the step under test is called, so that the status list below holds its texts alone.
        if (method == kBalance)
            monitor.updateVlyBalance();
        else if (method == kUnspent || method == kTransaction)
            monitor.updateAssetsBalance();
        else if (method == kHistory)
            monitor.updateHistory();
        else if (method == kSubscribe)
            monitor.subscribeScripHash();
        else
            monitor.subscribeBlockHeaders();

        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(method), 3, kWaitMs);
        // The third request succeeds, so no retry is pending and Settle can be relied on.
        QVERIFY(m_world->Settle());
        // The failures changed no status: the step's own text each time, then "Ok" once it
        // went through; steps without a text show nothing.
        const QStringList shown
            = status.isEmpty() ? QStringList() : QStringList {status, status, status, QStringLiteral("Ok")};
        QCOMPARE(m_world->signalLog.statuses, shown);
        if (method == kBalance)
            QCOMPARE(monitor.balanceStatus(), 0.0);
        if (method == kHeaders)
            QCOMPARE(monitor.currentBlock(), 4242ULL);
        if (method == kUnspent || method == kTransaction)
            QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.assetLists.size(), 1, kWaitMs);
        if (method == kHistory)
            QVERIFY(monitor.isSynced());
    }

    // A verbose fetch that fails partway through a pass ends it: what came before stays stored,
    // the pass counts as not done, and the step runs again after the retry interval.
    void aFetchFailingPartwayEndsThePassUntilItsRetry_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("history") << QStringLiteral("history");
        QTest::newRow("assets") << QStringLiteral("assets");
    }
    void aFetchFailingPartwayEndsThePassUntilItsRetry()
    {
        QFETCH(QString, step);
        const bool history = step == QLatin1String("history");
        constexpr int kRetryMs = 3000;
        Chain &chain = m_world->chain;
        // With start 11 the pass fetches H12, fails at H13, which has no transaction, and does not
        // come to H14.
        if (history) {
            seedStartHeight(11);
            chain.history = {HistoryEntry("H12", 12), HistoryEntry("H13", 13), HistoryEntry("H14", 14)};
            for (const char *txid : {"H12", "H14"})
                chain.transactions[txid] = Transaction(txid, 3, 1700000000, {Output(1, 0, {"f"})});
            listSeed(chain, 11);
        } else {
            // KEPT shows whether the assets table is left alone, since a completed pass would
            // replace it.
            QVERIFY(VlyWalletDatabase::UpdateAssets(
                {Asset(3, QStringLiteral("KEPT"), QStringLiteral("f"), QStringLiteral("i"),
                       QDateTime::fromSecsSinceEpoch(1), QImage())}));
            chain.unspent = {Unspent("A", 0, 0, 5), Unspent("B", 0, 0, 6), Unspent("C", 0, 9, 7)};
            chain.transactions["A"]
                = Transaction("A", 1, 1, {Output(0, 0, {"f"}, json::array({AssetEntry("X", 1, "i")}))});
        }
        // "H13" and "B" are unknown to the server: their fetch fails with an error answer.
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        // No retry while the state after the failure is looked at.
        monitor.setRetryIntervalMs(600000);

        if (history)
            monitor.updateHistory();
        else
            monitor.updateAssetsBalance();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kTransaction), 2, kWaitMs);
        QVERIFY(m_world->Settle());

        const QString busy = history ? QStringLiteral("TX sync") : QStringLiteral("Assets sync");
        QCOMPARE(m_world->signalLog.statuses, QStringList {busy});
        if (history) {
            QCOMPARE(m_world->FetchedTransactions(), (QStringList {"H12", "H13"}));
            // The seed and H12 make 2 verbose rows; the compact list was stored whole, H14
            // included, which makes 4. The start height must stay at 11, so that the next pass
            // covers the same stretch from its beginning.
            QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions")), 1 + 1);
            QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions_history")), 1 + 3);
            QCOMPARE(m_world->signalLog.transactions.size(), 1);
            QVERIFY(m_world->signalLog.removals.isEmpty());
            QCOMPARE(monitor.historyStartHeight(), 11);
            QVERIFY(!monitor.isSynced());
        } else {
            QCOMPARE(m_world->FetchedTransactions(), (QStringList {"A", "B"}));
            // Unspent rows are written before the transactions are fetched and the assets after
            // the last fetch: 3 rows here, and the old asset list still in place.
            QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("utxo")), 3);
            auto stored = QSharedPointer<QList<Asset>>::create();
            QVERIFY(VlyWalletDatabase::GetAllAssets(stored));
            QCOMPARE(stored->size(), 1);
            QCOMPARE(stored->at(0).name, QStringLiteral("KEPT"));
            QVERIFY(m_world->signalLog.assetLists.isEmpty());
        }

        // The same failure once more, now with the retry interval: the retry comes after it, and,
        // the server knowing the transaction by then, completes.
        monitor.setRetryIntervalMs(kRetryMs);
        if (history)
            monitor.updateHistory();
        else
            monitor.updateAssetsBalance();
        // The second pass starts over and fetches H12 and H13 again, or A and B for the assets,
        // which brings the count from 2 to 4.
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kTransaction), 4, kWaitMs);
        QElapsedTimer sinceFailure;
        sinceFailure.start();
        // Put in place during the 3000 ms before the retry asks, so that the third pass finds the
        // transaction.
        if (history)
            chain.transactions["H13"] = Transaction("H13", 2, 1700000000, {Output(1, 0, {"f"})});
        else
            chain.transactions["B"]
                = Transaction("B", 1, 1, {Output(0, 0, {"g"}, json::array({AssetEntry("Y", 2, "j")}))});
        // Two passes were called by the test, so the third request of the step's first method is
        // the retry itself.
        const QString method = history ? kHistory : kUnspent;
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(method), 3, kWaitMs);
        // A coarse timer may fire up to 5 % early; the wait above bounds it from above.
        QVERIFY2(sinceFailure.elapsed() >= kRetryMs * 95 / 100,
                 qPrintable(QString::number(sinceFailure.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.statuses.count(QStringLiteral("Ok")), 1, kWaitMs);
        QVERIFY(m_world->Settle());
        // Each of the three passes shows its text, and the two that failed add no text of their
        // own.
        QCOMPARE(m_world->signalLog.statuses, (QStringList {busy, busy, busy, QStringLiteral("Ok")}));
        if (history) {
            QVERIFY(monitor.isSynced());
            QCOMPARE(monitor.historyStartHeight(), 14);
            QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("transactions")), 1 + 3);
        } else {
            QCOMPARE(m_world->signalLog.assetLists.size(), 1);
            auto stored = QSharedPointer<QList<Asset>>::create();
            QVERIFY(VlyWalletDatabase::GetAllAssets(stored));
            // X and Y; KEPT is gone, since the completed pass replaced the stored list.
            QCOMPARE(stored->size(), 2);
        }
    }

    // However many notifications arrive while a step runs, one more pass follows it, not one per
    // notification; the pool and the main thread stay free.
    void aBurstOfNotificationsCostsTwoPassesAStep()
    {
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        monitor.start();
        QVERIFY(m_world->Settle());
        QVERIFY(monitor.isSynced());
        // Stalled only after the first sync, because before it these notifications would launch
        // nothing.
        for (const QString &method : {kBalance, kUnspent, kHistory})
            m_world->Stall(method);

        constexpr int kBurst = 2000;
        // 4000 lines go out in one write, so they arrive in a row while the held steps cannot end.
        // A header launches the history and a script-hash change launches balance, assets and
        // history, so the history is wanted twice a round and still gets one follow-up pass.
        QByteArray burst;
        const std::string hash = m_world->ScriptHash().toStdString();
        for (int i = 1; i <= kBurst; ++i) {
            const json header = {{"method", "blockchain.headers.subscribe"},
                                 {"params", json::array({{{"height", 1000 + i}}})}};
            const json change = {{"method", "blockchain.scripthash.subscribe"},
                                 {"params", {hash, "s" + std::to_string(i)}}};
            burst += QByteArray::fromStdString(header.dump()) + '\n'
                + QByteArray::fromStdString(change.dump()) + '\n';
        }
        m_world->server.SendRaw(burst);
        // The last header has height 1000 + 2000 = 3000; seeing it tells that the burst has been
        // read up to there.
        QTRY_COMPARE_WITH_TIMEOUT(monitor.currentBlock(), qulonglong(1000 + kBurst), kWaitMs);
        // Balance, assets and history: each one pass waiting for its answer and one to follow.
        QCOMPARE(monitor.runningSteps(), 6);
        // One request is from the first sync and one from the held pass; the follow-up has not
        // asked yet.
        QTRY_VERIFY_WITH_TIMEOUT(m_world->Count(kBalance) == 2 && m_world->Count(kUnspent) == 2
                                     && m_world->Count(kHistory) == 2,
                                 kWaitMs);

        // Release also lifts the hold, so the follow-up passes are answered at once and each count
        // ends at 3.
        for (const QString &method : {kBalance, kUnspent, kHistory})
            m_world->Release(method);
        QVERIFY(m_world->Settle());
        QCOMPARE(m_world->Count(kBalance), 3);
        QCOMPARE(m_world->Count(kUnspent), 3);
        QCOMPARE(m_world->Count(kHistory), 3);
        QCOMPARE(m_world->Count(kSubscribe), 1);
        QCOMPARE(m_world->Count(kHeaders), 1);
    }

    void brokenAnswersEndThePassWithoutRetry_data()
    {
        QTest::addColumn<QByteArray>("transaction");
        QTest::addColumn<qint64>("txPos");
        QTest::addColumn<bool>("retried");
        // Wraps one output in a transaction with the id A. Raw text allows answers that the
        // Transaction helper cannot build, such as an output without a script.
        const auto withOutput = [](const char *output) -> QByteArray {
            return QByteArray(R"({"txid": "A", "confirmations": 1, "vout": [)") + output + "]}";
        };
        QTest::newRow("no outputs") << QByteArray(R"({"txid": "A", "confirmations": 1})") << qint64(0)
                                    << false;
        // With a single output 0 is the only valid position; 1 and, in the next row, -1 lie on
        // either side of it.
        QTest::newRow("position beyond the outputs")
            << withOutput(R"({"value": 0, "scriptPubKey": {}})") << qint64(1) << false;
        QTest::newRow("negative position")
            << withOutput(R"({"value": 0, "scriptPubKey": {}})") << qint64(-1) << false;
        QTest::newRow("output without script")
            << withOutput(R"({"value": 0, "assets": []})") << qint64(0) << false;
        QTest::newRow("asset without name")
            << withOutput(R"({"value": 0, "scriptPubKey": {}, "assets": [{"qty": 1, "issuetxid": "i"}]})")
            << qint64(0) << false;
        QTest::newRow("asset without quantity")
            << withOutput(R"({"value": 0, "scriptPubKey": {}, "assets": [{"name": "N", "issuetxid": "i"}]})")
            << qint64(0) << false;
        QTest::newRow("asset without issue")
            << withOutput(R"({"value": 0, "scriptPubKey": {}, "assets": [{"name": "N", "qty": 1}]})")
            << qint64(0) << false;
        // 9223372036854775807 is the largest signed 64-bit number, so adding the second entry of N
        // would overflow; the pass has to end instead of storing a total.
        QTest::newRow("quantities beyond 64 bits") << withOutput(
            R"({"value": 0, "scriptPubKey": {}, "assets": [{"name": "N", "qty": 9223372036854775807, "issuetxid": "i"},
                                                                          {"name": "N", "qty": 1, "issuetxid": "i"}]})")
                                                   << qint64(0) << false;
        // For contrast: an answer the client cannot read is an `Error` and is retried.
        QTest::newRow("unreadable answer (retried)") << QByteArray(R"({"txid": 5})") << qint64(0) << true;
    }

    void brokenAnswersEndThePassWithoutRetry()
    {
        QFETCH(QByteArray, transaction);
        QFETCH(qint64, txPos);
        QFETCH(bool, retried);
        QVERIFY(VlyWalletDatabase::UpdateAssets(
            {Asset(3, QStringLiteral("KEPT"), QStringLiteral("f"), QStringLiteral("i"),
                   QDateTime::fromSecsSinceEpoch(1), QImage())}));
        // A has value 0 and leads to the broken transaction; B has value 700 and is not looked up,
        // so exactly one fetch is expected.
        m_world->chain.unspent = {Unspent("A", txPos, 0, 5), Unspent("B", 0, 700, 6)};
        m_world->chain.transactions["A"] = json::parse(transaction.constData());
        m_world->MakeMonitor();
        StateMonitoring &monitor = *m_world->monitor;
        // A retry would be due at once.
        monitor.setRetryIntervalMs(0);

        monitor.updateAssetsBalance();

        if (retried) {
            // The retry is the second pass asking again.
            QTRY_VERIFY_WITH_TIMEOUT(m_world->Count(kUnspent) >= 2, kWaitMs);
            // Leaves while retries may still go on; cleanup ends them by raising the interval and
            // stopping the client.
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kTransaction), 1, kWaitMs);
        // Without a retry nothing runs once the pass has ended.
        QTRY_COMPARE_WITH_TIMEOUT(monitor.runningSteps(), 0, kWaitMs);
        // A retry is handed over before its pass ends; delivered, it arms a timer of 0 ms, which
        // fires before one armed after it.
        QCoreApplication::sendPostedEvents();
        bool marked = false;
        QTimer::singleShot(0, Qt::CoarseTimer, this, [&marked] { marked = true; });
        QTRY_VERIFY_WITH_TIMEOUT(marked, kWaitMs);
        QCOMPARE(monitor.runningSteps(), 0);
        QCOMPARE(m_world->Count(kUnspent), 1);
        // The unspent outputs were stored; the assets table and the signal were not reached.
        QCOMPARE(rowCount(m_world->CacheFile(), QStringLiteral("utxo")), 2);
        auto stored = QSharedPointer<QList<Asset>>::create();
        QVERIFY(VlyWalletDatabase::GetAllAssets(stored));
        QCOMPARE(stored->size(), 1);
        QCOMPARE(stored->at(0).name, QStringLiteral("KEPT"));
        // Delivers a recorded signal that might still be queued, so that the empty list below is
        // no matter of timing.
        QCoreApplication::processEvents();
        QVERIFY(m_world->signalLog.assetLists.isEmpty());
        // The text stays, because "Ok" is shown only by a pass that completes.
        QCOMPARE(monitor.electrumStatus(), QStringLiteral("Assets sync"));
    }

    void aValueZeroOutputWithoutAssetsOnlyCostsItsTransaction()
    {
        m_world->chain.unspent = {Unspent("E", 0, 0, 5), Unspent("V", 0, 1, 6)};
        m_world->chain.transactions["E"] = Transaction("E", 1, 1, {Output(0, 0, {"f"})});
        m_world->MakeMonitor();
        m_world->monitor->updateAssetsBalance();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.assetLists.size(), 1, kWaitMs);
        // The pass completes and announces an empty list: value 0 alone does not make an output an
        // asset, and an absent asset list is no error.
        QVERIFY(m_world->signalLog.assetLists.at(0).isEmpty());
        QCOMPARE(m_world->FetchedTransactions(), QStringList {"E"});
    }

    void aHistoryTransactionWithoutIdIsNotAnnounced()
    {
        m_world->chain.history = {HistoryEntry("N", 3), HistoryEntry("OK", 4)};
        // N is confirmed, but its answer has no txid. The pass goes on past it and completes, and
        // the start height becomes 4 from the entry after it.
        m_world->chain.transactions["N"] = json::parse(R"({"confirmations": 2, "vout": []})");
        m_world->chain.transactions["OK"] = Transaction("OK", 1, 1, {Output(1, 0, {"f"})});
        m_world->MakeMonitor();
        m_world->monitor->updateHistory();
        QTRY_VERIFY_WITH_TIMEOUT(m_world->monitor->isSynced(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_world->signalLog.transactions.size(), 1, kWaitMs);
        QCOMPARE(*m_world->signalLog.transactions.at(0).txid, std::string("OK"));
        QCOMPARE(m_world->monitor->historyStartHeight(), 4);
    }

    void aNullSubscriptionStatusIsKeptQuietly()
    {
        // JSON null is how an Electrum server answers for a script hash without history.
        m_world->chain.status = nullptr;
        m_world->MakeMonitor();
        m_world->monitor->subscribeScripHash();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->Count(kSubscribe), 1, kWaitMs);
        QVERIFY(m_world->Settle());
        QVERIFY(m_world->signalLog.statuses.isEmpty());
        // The answer to the subscription is not taken as a change: it launches neither the balance
        // nor the history step.
        QCOMPARE(m_world->Count(kBalance) + m_world->Count(kHistory), 0);
    }

private:
    // A new monitor over a server that honours start heights and lists `history`.
    StateMonitoring &monitorHonouringStartHeights(const QString &history)
    {
        m_world->chain.honourStartHeight = true;
        setHistory(m_world->chain, history);
        // The world owns the monitor, so the returned reference is good only until the next
        // MakeMonitor or Close.
        m_world->MakeMonitor();
        return *m_world->monitor;
    }

    // Declared first and so destroyed last: the folder outlives the world, whose cache file lies
    // in it.
    QTemporaryDir m_folder;
    std::shared_ptr<testlog::MemorySink> m_log;
    std::unique_ptr<SyncWorld> m_world;
};

// A QCoreApplication is enough here: its event loop carries sockets, timers and queued signals,
// and no display is used.
QTEST_GUILESS_MAIN(TestStateMonitoring)
#include "tst_statemonitoring.moc"
