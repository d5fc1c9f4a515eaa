/*
 * Tests what a cache file looks like after its writer died without closing it. The first test runs
 * a separate writer process, kills it in the middle of its loop and compares the rows in the file
 * with the writes it had reported on stdout. The second builds a file whose newest row is still in
 * the write-ahead log and checks that a reset leaves nothing of it behind. Both inspect or prepare
 * the file through plain QtSql connections and then go through the cache layer.
 */
#include "cachetestsupport.h"
#include "core/database/sqldatabase.h"
#include "core/database/vlywalletdatabase.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vlywallet;
using namespace vlywallet::core::database;

class TestCacheCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWriterLeavesASoundFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const SqlDatabaseConfig config = cachetest::configIn(dir.path());

        QProcess writer;
        // The writer's stderr goes straight to the test's own, so the captured stdout holds
        // nothing but report lines.
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(VLY_CACHE_WRITER), {dir.path()});
        QVERIFY2(writer.waitForStarted(30000), qPrintable(writer.errorString()));

        // Let a long run of writes go by, then kill the writer wherever it is.
        QByteArray output;
        // With every write succeeding, 240 lines are "created" plus 239 reports at three a round,
        // which makes 80 "verbose" lines. That leaves room above the minimum of 50 checked below.
        constexpr int kWritesBeforeKill = 240;
        while (output.count('\n') < kWritesBeforeKill) {
            // A writer that has ended may still have unread output, so a stopped process counts as
            // a failure only when no bytes are left.
            QVERIFY2(writer.state() == QProcess::Running || writer.bytesAvailable() > 0,
                     "the writer stopped");
            if (!writer.waitForReadyRead(30000))
                QFAIL("the writer said nothing");
            output += writer.readAllStandardOutput();
        }
        writer.kill(); // SIGKILL
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        // Lines flushed before the kill may still sit in the pipe. Leaving them out would make
        // finished writes look unreported.
        output += writer.readAllStandardOutput();

        QSet<QString> verbose;
        QSet<QString> compact;
        // Stays -1 when no "utxos" line was seen, so the comparison with stored values further
        // down still holds.
        qint64 lastUtxoRound = -1;
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            // Drops the empty piece that split() yields after the last newline.
            if (parts.size() != 2)
                continue;
            if (parts[0] == "verbose")
                verbose << QStringLiteral("tx") + QString::fromLatin1(parts[1]);
            else if (parts[0] == "compact")
                compact << QStringLiteral("tx") + QString::fromLatin1(parts[1]);
            else if (parts[0] == "utxos")
                lastUtxoRound = parts[1].toLongLong();
        }
        QVERIFY(verbose.size() > 50);

        const QString file = cachetest::fileOf(config);
        bool ok = false;
        // Opening the file here also makes SQLite recover the log the killed process left, so the
        // check covers the recovered state.
        const auto check = cachetest::rawQuery(file, QStringLiteral("PRAGMA integrity_check;"), &ok);
        QVERIFY(ok);
        QCOMPARE(check.value(0).value(0).toString(), QStringLiteral("ok"));

        QSet<QString> storedVerbose;
        for (const auto &row :
             cachetest::rawQuery(file, QStringLiteral("SELECT txhash FROM transactions"), &ok))
            storedVerbose << row.value(0).toString();
        QVERIFY(ok);
        QSet<QString> storedCompact;
        for (const auto &row :
             cachetest::rawQuery(file, QStringLiteral("SELECT txhash FROM transactions_history"), &ok))
            storedCompact << row.value(0).toString();
        QVERIFY(ok);
        // QSet::contains with a set asks for a subset: each reported write must be stored, while
        // an extra stored one is allowed.
        QVERIFY(storedVerbose.contains(verbose));
        QVERIFY(storedCompact.contains(compact));
        // At most the one write under way when the kill came is there without a report.
        QVERIFY(storedVerbose.size() <= verbose.size() + 1);
        // The utxo table holds the last reported round or the one after it, never an older one.
        for (const auto &row : cachetest::rawQuery(file, QStringLiteral("SELECT value FROM utxo"), &ok))
            QVERIFY(row.value(0).toLongLong() >= lastUtxoRound);

        // The cache layer opens the file again and reads every stored transaction.
        SqlDatabase::SetDatabaseConfig(config);
        auto rows = QSharedPointer<QList<Data::Transaction>>::create();
        QVERIFY(VlyWalletDatabase::GetAllTransactions(rows));
        QCOMPARE(rows->size(), storedVerbose.size());
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void resetDropsALeftOverWriteAheadLog()
    {
        // A file as a crash leaves it: rows still only in the write-ahead log.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const SqlDatabaseConfig config = cachetest::configIn(dir.path());
        QVERIFY(VlyWalletDatabase::CreateDatabase(config));
        const QString file = cachetest::fileOf(config);
        const QString crashed = dir.path() + QStringLiteral("/crashed");
        QVERIFY(QDir().mkpath(crashed));
        {
            QSqlDatabase database
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            database.setDatabaseName(file);
            QVERIFY(database.open());
            QSqlQuery query(database);
            // Keeps SQLite from moving the log into the main file by itself, so the inserted row
            // stays in the -wal file.
            QVERIFY(query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0;")));
            QVERIFY(query.exec(
                QStringLiteral("INSERT INTO utxo (txhash, txpos, height, value) VALUES ('old', 0, 0, 1);")));
            QVERIFY(QFile::exists(file + QStringLiteral("-wal")));
            // The copy has to be made while the connection is open, because closing the last
            // connection normally writes the log back and deletes it. The empty suffix stands for
            // the database file itself.
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QVERIFY(QFile::copy(file + suffix, crashed + QStringLiteral("/vlywallet.db") + suffix));
            // The query has to let go of its statement before the close, and the block has to end
            // before removeDatabase, which expects no live handle to the connection.
            query.clear();
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));

        const SqlDatabaseConfig crashedConfig = cachetest::configIn(crashed);
        SqlDatabase::SetDatabaseConfig(crashedConfig);
        std::vector<electrum::btc_utxo::BtcUtxoElement> utxos;
        QVERIFY(VlyWalletDatabase::GetUtxos(utxos));
        QCOMPARE(utxos.size(), size_t(1)); // the log's row is part of the file

        // A log surviving the removal could bring the row "old" back into the new file; the empty
        // read at the end rules that out.
        QVERIFY(VlyWalletDatabase::RemoveDatabase());
        QVERIFY(VlyWalletDatabase::CreateDatabase());
        utxos.clear();
        QVERIFY(VlyWalletDatabase::GetUtxos(utxos));
        QVERIFY(utxos.empty());
    }
};

QTEST_GUILESS_MAIN(TestCacheCrash)
#include "tst_cachecrash.moc"
