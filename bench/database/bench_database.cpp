// Cache throughput against its floor. Run by hand:  bench_database [folder]
// (the folder must lie on the disk the wallet would use; a temporary folder below the working
// folder by default). Each figure is the cache's own operations, then the same rows written or
// read through one plain SQLite connection in one transaction, and the ratio of the two.

#include "core/database/sqldatabase.h"
#include "core/database/vlywalletdatabase.h"
#include "core/records/transactionrow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace vlywallet;
using namespace vlywallet::core::database;
using electrum::btc_transaction_history::BtcTransactionHistoryElement;
namespace tv = electrum::transaction_verbose;

namespace {

// UpdateVerboseHistory is timed call by call, hence the smaller number. It must not exceed
// kStoredTransactions, because main cuts this many elements off the front of the full list. The
// labels main prints repeat these sizes as plain text, so a changed constant needs its label
// changed too.
constexpr int kVerboseWrites = 1000;
constexpr int kCompactEntries = 10000;
constexpr int kStoredTransactions = 10000;

// A typical asset transfer: one input, an asset output and a change output.
tv::TransactionVerbose transactionNumber(int index)
{
    // The number goes into the transaction id, the input's id and the asset name, so index 7 gives
    // f00d7, 9f7 and "Card 7" and no two stored rows share a hash.
    const std::string id = std::to_string(index);
    const std::string text = R"({"txid":"f00d)" + id + R"(","hex":")" + std::string(500, 'a')
        + R"(","version":1,"locktime":0,"confirmations":12,"time":1650000000,)"
          R"("blocktime":1650000000,"blockhash":"000000ab","vin":[{"txid":"9f)"
        + id
        + R"(","vout":1,"scriptSig":{"asm":"3045[ALL] 02ab","hex":"4830"},"sequence":4294967295}],)"
          R"("vout":[{"value":0,"n":0,"scriptPubKey":{"asm":"OP_DUP","hex":"76a9","reqSigs":1,)"
          R"("type":"pubkeyhash","addresses":["1Receiver"]},"assets":[{"name":"Card )"
        + id
        + R"(","issuetxid":"ab","assetref":"1-2-3","qty":1,"raw":1,"type":"transfer"}]},)"
          R"({"value":12.5,"n":1,"scriptPubKey":{"asm":"OP_DUP","hex":"76a9","reqSigs":1,)"
          R"("type":"pubkeyhash","addresses":["1Sender"]}}]})";
    // A slip in the text above throws here, before anything is timed.
    return nlohmann::json::parse(text).get<tv::TransactionVerbose>();
}

// The floor's side of the comparison: one raw SQLite connection that owns its handle. It creates
// no tables, so the file must already have the cache's schema, which freshCache provides.
class PlainDatabase
{
public:
    explicit PlainDatabase(const QString &file)
    {
        // SQLite takes the file name as UTF-8; the temporary byte array lives until the call has
        // returned.
        sqlite3_open(file.toUtf8().constData(), &m_db);
        exec("PRAGMA journal_mode = WAL;");
        // With a write-ahead log and FULL, a commit waits until the log is synced to disk. The
        // floor pays for that once per transaction, however many rows it holds.
        exec("PRAGMA synchronous = FULL;");
    }
    // sqlite3_close refuses to close while a prepared statement is open, so the helpers below
    // finalize theirs before the object goes.
    ~PlainDatabase() { sqlite3_close(m_db); }

    void exec(const char *sql)
    {
        char *error = nullptr;
        // A failure is printed and the run goes on. The message is allocated by SQLite and has to
        // go back through sqlite3_free.
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "plain SQLite: %s\n", error);
            sqlite3_free(error);
        }
    }

    // The caller owns the statement and must finalize it. The -1 lets SQLite read the text up to
    // its terminating zero.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        return statement;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Parameters count from 1, matching ?1 to ?3 in the statements.
void text(sqlite3_stmt *statement, int index, const std::string &value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. plainStoreVerbose binds the
    // temporary string from dump(), which is gone by the time sqlite3_step runs.
    sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
}

// Stores the transactions in one transaction, with the same statement and text as the cache.
void plainStoreVerbose(PlainDatabase &db, const std::vector<tv::TransactionVerbose> &txs)
{
    // Without BEGIN, each insert would be a transaction of its own with its own wait for the disk,
    // and the result would no longer be a floor.
    db.exec("BEGIN;");
    sqlite3_stmt *insert = db.prepare("INSERT INTO transactions (txhash, height, json) VALUES (?1, ?2, ?3);");
    for (std::size_t i = 0; i < txs.size(); ++i) {
        text(insert, 1, *txs[i].txid);
        sqlite3_bind_int64(insert, 2, sqlite3_int64(i));
        // The JSON text is made inside the timed work, so the floor includes the cost of
        // serialising.
        text(insert, 3, nlohmann::json(txs[i]).dump());
        sqlite3_step(insert);
        // A stepped statement must be reset before it accepts new values; the old bindings stay,
        // but the next round replaces all three.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.exec("COMMIT;");
}

void plainStoreCompact(PlainDatabase &db, const std::vector<BtcTransactionHistoryElement> &history)
{
    db.exec("BEGIN;");
    sqlite3_stmt *insert
        = db.prepare("INSERT INTO transactions_history (txhash, height, fee) VALUES (?1, ?2, ?3);");
    for (const auto &entry : history) {
        text(insert, 1, entry.tx_hash);
        sqlite3_bind_int64(insert, 2, entry.height);
        // A missing fee is stored as 0: with main's history, entry 0 writes 226 and entry 1 writes
        // 0.
        sqlite3_bind_int64(insert, 3, sqlite3_int64(entry.fee.value_or(0)));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.exec("COMMIT;");
}

// Reads every stored transaction and makes its row, as GetAllTransactions does.
int plainReadAll(PlainDatabase &db)
{
    QList<Data::Transaction> rows;
    db.exec("BEGIN;");
    sqlite3_stmt *select = db.prepare("SELECT json FROM transactions");
    while (sqlite3_step(select) == SQLITE_ROW) {
        // The pointer belongs to SQLite and is valid only until the next step or finalize, so the
        // text is parsed before the loop goes on.
        const auto *json = reinterpret_cast<const char *>(sqlite3_column_text(select, 0));
        const auto tx = nlohmann::json::parse(json).get<tv::TransactionVerbose>();
        rows.append(Data::MakeTransactionRow(tx, QStringLiteral("1Own")));
    }
    sqlite3_finalize(select);
    db.exec("COMMIT;");
    return rows.size();
}

// Returns seconds: 2,500,000,000 ns becomes 2.5. What the work returns is dropped, so callers pass
// results out through captured references.
template <typename Work> double timed(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

QString fileOf(const SqlDatabaseConfig &config)
{
    return config.path + QLatin1Char('/') + config.name;
}

// A cache time of 3 s over a floor of 0.05 s prints a ratio of 60.0; the larger the ratio, the
// further the cache is from plain SQLite.
void line(const char *what, double cache, double floor)
{
    std::printf("%-44s cache %8.3f s   floor %8.4f s   ratio %8.1f\n", what, cache, floor, cache / floor);
    std::fflush(stdout);
}

// Removes what an earlier run left under this name, then lets the cache create the empty tables.
// The cache calls in main name no database and count on the freshCache call just before them, so a
// floor's file is created only after its cache run has been timed.
SqlDatabaseConfig freshCache(const QString &folder, const char *name)
{
    SqlDatabaseConfig config;
    config.SetDatabasePath(folder);
    config.name = QString::fromLatin1(name);
    VlyWalletDatabase::RemoveDatabase(config);
    VlyWalletDatabase::CreateDatabase(config);
    return config;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary(QDir::currentPath() + QStringLiteral("/bench-cache-XXXXXX"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    std::printf("folder %s\n", qPrintable(folder));

    std::vector<tv::TransactionVerbose> txs;
    for (int i = 0; i < kStoredTransactions; ++i)
        txs.push_back(transactionNumber(i));
    std::vector<BtcTransactionHistoryElement> history(kCompactEntries);
    for (int i = 0; i < kCompactEntries; ++i) {
        history[i].tx_hash = "f00d" + std::to_string(i);
        history[i].height = 800000 + i;
        if (i % 3 == 0)
            history[i].fee = 226;
    }
    const std::vector<tv::TransactionVerbose> firstThousand(txs.begin(), txs.begin() + kVerboseWrites);

    // UpdateVerboseHistory, one call per transaction.
    freshCache(folder, "verbose.db");
    const double verboseCache = timed([&] {
        for (int i = 0; i < kVerboseWrites; ++i)
            VlyWalletDatabase::UpdateVerboseHistory(txs[i], i);
    });
    PlainDatabase verboseFloor(fileOf(freshCache(folder, "verbose-floor.db")));
    line("UpdateVerboseHistory x1000", verboseCache,
         timed([&] { plainStoreVerbose(verboseFloor, firstThousand); }));

    // UpdateCompactHistory of 10000 new entries in one call.
    freshCache(folder, "compact.db");
    const double compactCache = timed([&] { VlyWalletDatabase::UpdateCompactHistory(history); });
    PlainDatabase compactFloor(fileOf(freshCache(folder, "compact-floor.db")));
    line("UpdateCompactHistory of 10000", compactCache,
         timed([&] { plainStoreCompact(compactFloor, history); }));

    // GetAllTransactions of 10000 stored transactions (stored through the floor's path).
    const QString allFile = fileOf(freshCache(folder, "all.db"));
    {
        PlainDatabase store(allFile);
        plainStoreVerbose(store, txs);
    }
    auto rows = QSharedPointer<QList<Data::Transaction>>::create();
    bool read = false;
    const double allCache = timed([&] { read = VlyWalletDatabase::GetAllTransactions(rows); });
    int floorRows = 0;
    PlainDatabase allFloor(allFile);
    const double allFloorTime = timed([&] { floorRows = plainReadAll(allFloor); });
    if (!read || rows->size() != kStoredTransactions || floorRows != kStoredTransactions)
        std::printf("read failed: %d rows, floor %d rows\n", int(rows->size()), floorRows);
    line("GetAllTransactions of 10000", allCache, allFloorTime);

    SqlDatabase::Remove();
    return 0;
}
