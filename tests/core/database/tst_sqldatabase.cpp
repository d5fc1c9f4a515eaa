/*
 * Tests the connection layer beneath the cache: how a connection is named, opened and removed, how
 * the lock makes threads take turns, which permissions the files get and what is logged on
 * failure. init() creates a new cache file and installs its configuration and an in-memory log
 * sink; cleanup() undoes this after each test. The configuration is static and shared by all
 * threads, so a test that points it elsewhere sets it back before it ends. Many tests finish by
 * checking that QtSql knows no connection any more, since a leftover one would outlive its scope
 * or thread.
 */
#include "cachetestsupport.h"
#include "common/log/logger.h"
#include "core/database/sqldatabase.h"
#include "core/database/sqlscopedconnection.h"
#include "core/database/sqlscopedlock.h"
#include "core/database/vlywalletdatabase.h"
#include "fixtures/files/fileprobe.h"

#include <QFile>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <sys/stat.h>
#include <thread>

using namespace vlywallet::core::database;
using testfiles::modeOf;
using vlywallet::electrum::btc_utxo::BtcUtxoElement;

namespace {

// A list of one output, told apart by its hash alone; the other fields are fixed.
std::vector<BtcUtxoElement> oneUtxo(const std::string &hash)
{
    BtcUtxoElement utxo;
    utxo.tx_hash = hash;
    utxo.tx_pos = 1;
    utxo.value = 100;
    utxo.height = 7;
    return {utxo};
}

// The current thread's id as a decimal number, which is the form the layer is expected to use for
// connection names.
QString threadIdText()
{
    return QString::number(static_cast<quint64>(reinterpret_cast<quintptr>(QThread::currentThreadId())));
}

} // namespace

class TestSqlDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_sink = cachetest::installMemorySink();
        m_config = cachetest::configIn(m_dir.path() + QStringLiteral("/data"), QStringLiteral("cache.db"));
        QVERIFY(VlyWalletDatabase::CreateDatabase(m_config));
    }

    void cleanup()
    {
        // A test that stopped at a failed check may have left this thread's connection behind. It
        // has to go before the names are checked and before the file is deleted.
        SqlDatabase::Remove();
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        vlywallet::log::Logger::instance().removeAllSinks();
        VlyWalletDatabase::RemoveDatabase(m_config);
    }

    void configKeepsForwardSlashes()
    {
        SqlDatabaseConfig config;
        QCOMPARE(config.type, QStringLiteral("QSQLITE"));
        config.SetDatabasePath(QStringLiteral("C:\\Users\\me\\.vlywallet"));
        // On Unix a backslash is a file-name character; only native separators turn into "/".
        QCOMPARE(config.path, QDir::fromNativeSeparators(QStringLiteral("C:\\Users\\me\\.vlywallet")));
        config.SetDatabasePath(QDir::toNativeSeparators(QStringLiteral("/tmp/a/b")));
        QCOMPARE(config.path, QStringLiteral("/tmp/a/b"));

        config.SetDatabaseType(QStringLiteral("QSQLITE"));
        QCOMPARE(config.type, QStringLiteral("QSQLITE"));
        // Settings supply the file name alone; the folder stays empty until SetDatabasePath is
        // called.
        const SqlDatabaseConfig fromSettings {vlywallet::config::DatabaseConfig {QStringLiteral("other.db")}};
        QCOMPARE(fromSettings.name, QStringLiteral("other.db"));
        QVERIFY(fromSettings.path.isEmpty());
    }

    void connectionIsNamedAfterTheThreadAndRemovedAfterTheScope()
    {
        {
            // The block ends the connection, and the query made from it, before the lock and the
            // connection list are checked again.
            SqlScopedConnection connection;
            QVERIFY(connection.IsOpen());
            QVERIFY(SqlScopedLock::IsLocked());
            QCOMPARE(connection.GetDatabase()->GetConnectionName(), threadIdText());
            QCOMPARE(QSqlDatabase::connectionNames(), QStringList {threadIdText()});

            // Synchronous FULL holds for every connection the layer opens.
            SqlQuery query = connection.GetDatabase()->CreateQuery();
            QVERIFY(query.Prepare(QStringLiteral("PRAGMA synchronous;")) && query.Exec() && query.next());
            // SQLite reports synchronous as a number, and FULL is 2.
            QCOMPARE(query.value(0).toInt(), 2);
        }
        QVERIFY(!SqlScopedLock::IsLocked());
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());

        // Write-ahead logging stays set in the file itself.
        const auto mode
            = cachetest::rawQuery(cachetest::fileOf(m_config), QStringLiteral("PRAGMA journal_mode;"));
        QCOMPARE(mode.value(0).value(0).toString(), QStringLiteral("wal"));
    }

    void openOnAnOpenConnectionTouchesNothing()
    {
        SqlDatabase *database = SqlDatabase::Instance();
        QVERIFY(database->Open());
        // Pointing the configuration at an impossible folder shows that a second Open never looks.
        const SqlDatabaseConfig saved = SqlDatabase::GetDatabaseConfig();
        SqlDatabase::SetDatabaseConfig(cachetest::configIn(m_dir.path() + QStringLiteral("/nofolder")));
        // Open() still returns true and the folder is not created, so an open connection is reused
        // without reading the configuration.
        QVERIFY(database->Open());
        QVERIFY(!QFile::exists(m_dir.path() + QStringLiteral("/nofolder")));
        SqlDatabase::SetDatabaseConfig(saved);
        // Close() ends the session but keeps the connection registered, hence still valid.
        // Remove() is what takes its name out of QtSql's list.
        database->Close();
        QVERIFY(!database->IsOpen());
        QVERIFY(database->IsValid());
        SqlDatabase::Remove();
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    // The cache and its -wal and -shm files hold the wallet's history: owner-only whatever the
    // umask, and a cache that an older version made 0644 is tightened when it is opened.
    void filesAreOwnerOnly_data()
    {
        QTest::addColumn<bool>("widenFirst");
        QTest::newRow("made by this version") << false;
        QTest::newRow("left 0644 by an older one") << true;
    }
    void filesAreOwnerOnly()
    {
        QFETCH(bool, widenFirst);
        const QString file = m_config.path + QStringLiteral("/cache.db");
        // With a umask of 0 the system takes no permission bits away, so a mode of 0600 can come
        // only from the code that makes the files.
        const mode_t previous = ::umask(0);
        if (widenFirst) {
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0644), 0);
        } else {
            // init() made the file under the previous umask, so it is deleted and made again under
            // umask 0.
            VlyWalletDatabase::RemoveDatabase(m_config);
            QVERIFY(!QFile::exists(file));
            QVERIFY(VlyWalletDatabase::CreateDatabase(m_config));
        }
        {
            SqlScopedConnection connection;
            SqlQuery query = connection.GetDatabase()->CreateQuery();
            // A write makes sure the log holds something while the modes of the journal files are
            // read.
            QVERIFY(query.Prepare(QStringLiteral("INSERT INTO utxo (txhash) VALUES ('a');")) && query.Exec());
            // While the connection is open, the journal files exist.
            QCOMPARE(modeOf(file + QStringLiteral("-wal")), 0600);
            QCOMPARE(modeOf(file + QStringLiteral("-shm")), 0600);
        }
        ::umask(previous);
        QCOMPARE(modeOf(file), 0600);
    }

    void transactionCommitAndRollback()
    {
        SqlScopedConnection connection;
        SqlDatabase *database = connection.GetDatabase();
        QVERIFY(database->Transaction());
        SqlQuery query = database->CreateQuery();
        QVERIFY(query.Prepare(QStringLiteral("INSERT INTO utxo (txhash) VALUES ('a');")) && query.Exec());
        // The insert above succeeded, so the count of 0 that follows shows that the rollback took
        // it back.
        QVERIFY(database->Rollback());
        QVERIFY(query.Prepare(QStringLiteral("SELECT COUNT(*) FROM utxo;")) && query.Exec() && query.next());
        QCOMPARE(query.value(0).toInt(), 0);

        // Commit without a transaction fails and says why.
        QVERIFY(!database->Commit());
        // Exactly one line: neither the transaction nor the rollback before it may have logged
        // this failure.
        QCOMPARE(m_sink->errorsContaining(QStringLiteral("Commit failed! ")), 1);

        QVERIFY(database->Transaction());
        QVERIFY(query.Prepare(QStringLiteral("INSERT INTO utxo (txhash) VALUES ('b');")));
        // TryExec gets the database along with the query. The row read afterwards is "b", with no
        // trace of the rolled-back "a".
        QVERIFY(VlyWalletDatabase::TryExec(query, *database));
        QVERIFY(query.Prepare(QStringLiteral("SELECT txhash FROM utxo;")) && query.Exec() && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("b"));
    }

    void failingStatementsAreLogged()
    {
        SqlScopedConnection connection;
        SqlQuery query = connection.GetDatabase()->CreateQuery();
        // SQLite resolves table names while compiling a statement, so an unknown table already
        // fails in Prepare, with the general error code 1.
        QVERIFY(!query.Prepare(QStringLiteral("SELECT * FROM missing_table;")));
        QCOMPARE(m_sink->errorsContaining(
                     QStringLiteral("Prepare query error: code 1 - no such table: missing_table")),
                 1);

        // This statement compiles, because the table exists. The constraint is checked when the
        // row is written, so the failure moves to Exec, with SQLite's constraint code 19.
        QVERIFY(
            query.Prepare(QStringLiteral("INSERT INTO transactions (txhash, height) VALUES (:txhash, 1);")));
        query.bindValue(QStringLiteral(":txhash"), QVariant(QVariant::String)); // NULL breaks NOT NULL
        QVERIFY(!query.Exec());
        QCOMPARE(m_sink->errorsContaining(QStringLiteral(
                     "Exec query error: code 19 - NOT NULL constraint failed: transactions.txhash")),
                 1);
    }

    void folderThatCannotBeMadeFailsEveryOperation()
    {
        // A plain file takes the place of the parent folder, so the folder "sub" cannot be created
        // beneath it.
        QFile blocker(m_dir.path() + QStringLiteral("/plainfile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SqlDatabase::SetDatabaseConfig(cachetest::configIn(blocker.fileName() + QStringLiteral("/sub")));

        {
            SqlScopedConnection connection;
            QVERIFY(!connection.IsOpen());
            // The lock is held even though opening failed, and the end of the scope has to release
            // it all the same.
            QVERIFY(SqlScopedLock::IsLocked());
        }
        QVERIFY(!SqlScopedLock::IsLocked());
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QCOMPARE(
            m_sink->errorsContaining(QStringLiteral("Database open failed: path to database not created.")),
            1);

        QVERIFY(!VlyWalletDatabase::UpdateUtxos(oneUtxo("aa")));
        // The height query has no separate error result: 0 stands for a failed read as well as for
        // an empty table.
        QCOMPARE(VlyWalletDatabase::GetVerboseHistoryMaxHeight(), 0);
        QVERIFY(!VlyWalletDatabase::CreateDatabase());
        SqlDatabase::Remove();
        // One error from the scoped connection above, plus one each from UpdateUtxos,
        // GetVerboseHistoryMaxHeight and CreateDatabase, makes four.
        QCOMPARE(
            m_sink->errorsContaining(QStringLiteral("Database open failed: path to database not created.")),
            4);
        SqlDatabase::SetDatabaseConfig(m_config);
    }

    void fileThatCannotBeOpenedFails()
    {
        // A folder where the file should be.
        QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/data/folder.db")));
        SqlDatabase::SetDatabaseConfig(
            cachetest::configIn(m_dir.path() + QStringLiteral("/data"), QStringLiteral("folder.db")));
        QVERIFY(!VlyWalletDatabase::UpdateUtxos(oneUtxo("aa")));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        // The message has to name the file. How many lines are logged is left open.
        QVERIFY(m_sink->errorsContaining(QStringLiteral("folder.db")) >= 1);
        SqlDatabase::SetDatabaseConfig(m_config);
    }

    void secondThreadWaitsForTheFirst()
    {
        QVERIFY(VlyWalletDatabase::UpdateUtxos(oneUtxo("first")));

        QSemaphore started;
        std::atomic<bool> writerResult {false};
        QString writerConnection;
        // Declared outside the block because the join has to wait until the connection's scope has
        // released the lock. Joining inside it would deadlock: the writer waits for the lock and
        // this thread for the writer.
        std::thread writer;
        {
            SqlScopedConnection connection;
            QVERIFY(connection.IsOpen());
            writer = std::thread([&] {
                // Instance() gives the writer thread an object of its own. It is removed again
                // right away so that it does not appear in the connection list checked while this
                // thread holds the lock.
                writerConnection = SqlDatabase::Instance()->GetConnectionName();
                SqlDatabase::Remove();
                // Signals that the thread is running and about to write; the update after it
                // blocks until the lock is free.
                started.release();
                writerResult = VlyWalletDatabase::UpdateUtxos(oneUtxo("second"));
            });
            QVERIFY(started.tryAcquire(1, 30000));
            // Give a writer that ignored the lock a chance to write now. Nothing marks the
            // moment it blocks on the lock, so this is a pause; it only makes a broken lock more
            // likely to show: a writer that keeps the lock waits however long this takes.
            QThread::msleep(300);
            SqlQuery query = connection.GetDatabase()->CreateQuery();
            QVERIFY(query.Prepare(QStringLiteral("SELECT txhash FROM utxo;")) && query.Exec()
                    && query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("first"));
            QVERIFY(!writerResult);
            // A waiting writer must not have registered a connection yet: this thread's is the
            // only one.
            QCOMPARE(QSqlDatabase::connectionNames(), QStringList {threadIdText()});
        }
        writer.join();
        QVERIFY(writerResult);
        QVERIFY(writerConnection != threadIdText());
        QVERIFY(!SqlScopedLock::IsLocked());
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());

        std::vector<BtcUtxoElement> utxos;
        QVERIFY(VlyWalletDatabase::GetUtxos(utxos));
        // UpdateUtxos replaces the table, so "first" is gone and one row remains.
        QCOMPARE(utxos.size(), size_t(1));
        QCOMPARE(utxos.front().tx_hash, std::string("second"));
    }

    void manyThreadsWriteOneAfterAnother()
    {
        // Operations from several threads at once never see a connection of another thread nor
        // a half-replaced table.
        constexpr int kThreads = 4;
        constexpr int kRounds = 15;
        std::atomic<int> failures {0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < kRounds; ++round) {
                    std::vector<BtcUtxoElement> list = oneUtxo("t" + std::to_string(t));
                    // Two rows with the same hash make a mixed state visible: a half-replaced
                    // table would show another count or two different hashes.
                    list.push_back(list.front());
                    std::vector<BtcUtxoElement> read;
                    // Another thread may write between this update and the read, so the two rows
                    // are compared with each other and not with this thread's own hash.
                    if (!VlyWalletDatabase::UpdateUtxos(list) || !VlyWalletDatabase::GetUtxos(read)
                        || read.size() != 2 || read[0].tx_hash != read[1].tx_hash)
                        ++failures;
                }
            });
        }
        for (auto &thread : threads)
            thread.join();
        // Threads only count failures; the QtTest checks run here, after all of them have joined.
        QCOMPARE(failures.load(), 0);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        // An empty search text is contained in any message, so this expects no logged error at
        // all.
        QCOMPARE(m_sink->errorsContaining(QString()), 0);
    }

    void threadEndingWithAnInstanceLeavesNoConnection()
    {
        QString name;
        // The thread opens its connection and ends without Close() or Remove(). Since join()
        // returns once the thread has finished, the checks below see what its end left behind.
        std::thread([&] {
            name = SqlDatabase::Instance()->GetConnectionName();
            QVERIFY(SqlDatabase::Instance()->Open());
        }).join();
        QVERIFY(!name.isEmpty());
        QVERIFY(!QSqlDatabase::connectionNames().contains(name));
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

private:
    // One folder serves the whole run, which is why cleanup() deletes the cache file after each
    // test.
    QTemporaryDir m_dir;
    SqlDatabaseConfig m_config;
    std::shared_ptr<cachetest::MemorySink> m_sink;
};

QTEST_GUILESS_MAIN(TestSqlDatabase)
#include "tst_sqldatabase.moc"
