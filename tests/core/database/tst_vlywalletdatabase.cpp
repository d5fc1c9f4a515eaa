/*
 * Tests the cache operations for assets, outputs, compact and verbose transaction history against
 * a real SQLite file. init() creates the file and cleanup() removes it, so each test and each data
 * row starts with empty tables. Results are read back through the cache itself or through a raw
 * connection that shows the stored columns; raw SQL also plants broken rows, drops tables or
 * damages pages. Reads append to the caller's list, so tests clear it before reading again. After
 * each test no QtSql connection may be left.
 */
#include "cachetestsupport.h"
#include "core/database/sqldatabase.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <limits>

using namespace vlywallet;
using namespace vlywallet::core::database;
using electrum::btc_transaction_history::BtcTransactionHistoryElement;
using electrum::btc_utxo::BtcUtxoElement;
namespace tv = electrum::transaction_verbose;

namespace {

using Operation = std::function<qint64()>;

// The arguments are in another order than those of Structs::Asset, which takes the quantity first.
// The picture is left null, as pictures are stored by a call of their own.
Structs::Asset asset(const QString &name, qint64 qty, qint64 seconds = 1600000000,
                     const QString &from = QStringLiteral("1From"),
                     const QString &issuetxid = QStringLiteral("issue"))
{
    return Structs::Asset(qty, name, from, issuetxid, QDateTime::fromSecsSinceEpoch(seconds), QImage());
}

BtcUtxoElement utxo(const std::string &hash, qint64 pos, qint64 height, qint64 value)
{
    BtcUtxoElement element;
    element.tx_hash = hash;
    element.tx_pos = pos;
    element.height = height;
    element.value = value;
    return element;
}

// Without a fee the optional stays empty; compactHistoryAndHeights() shows that such an entry is
// stored with fee 0.
BtcTransactionHistoryElement history(const std::string &hash, qint64 height,
                                     std::optional<std::uint64_t> fee = {})
{
    BtcTransactionHistoryElement element;
    element.tx_hash = hash;
    element.height = height;
    element.fee = fee;
    return element;
}

// Throws on malformed JSON, so it suits valid literals only. Broken text is put into the table by
// storeRawTransaction() instead.
tv::TransactionVerbose transaction(const char *json)
{
    return nlohmann::json::parse(json).get<tv::TransactionVerbose>();
}

const char *const kConfirmed = R"({"txid":"aa01","hex":"0100","version":1,"locktime":0,"confirmations":4,
    "blocktime":1650000000,"time":1650000000,"blockhash":"00ff",
    "vin":[{"txid":"9f","vout":0,"scriptSig":{"asm":"30[ALL]","hex":"47"},"sequence":4294967295}],
    "vout":[{"value":0,"n":0,"scriptPubKey":{"addresses":["1To"],"type":"pubkeyhash","reqSigs":1},
             "assets":[{"name":"Gr\u00fcn","qty":9000000000,"raw":1,"type":"transfer","issuetxid":"ab","assetref":"1-2-3"}]},
            {"value":2.5,"n":1,"scriptPubKey":{"addresses":["1From"]}}]})";
// Has no confirmations, block time, hex or asset, so the row tests see it as pending, dated to
// second 0 and with a plain number as amount.
const char *const kUnconfirmed
    = R"({"txid":"bb02","vout":[{"value":0.75,"n":0,"scriptPubKey":{"addresses":["1Me"]}}]})";

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Lets a std::function travel through a test data column. The macro has to be at global scope even
// though the alias is declared in the unnamed namespace.
Q_DECLARE_METATYPE(Operation)

class TestVlyWalletDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // "./config.ini" is looked up in the working folder.
        m_oldCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    // Leaves the temporary folder before m_dir deletes it along with the test object.
    void cleanupTestCase() { QDir::setCurrent(m_oldCurrent); }

    void init()
    {
        m_sink = cachetest::installMemorySink();
        m_config = cachetest::configIn(m_dir.path() + QStringLiteral("/data"));
        SqlDatabase::SetDatabaseConfig(m_config);
        // Also proves that the previous test's cleanup() really deleted the file.
        QVERIFY(!VlyWalletDatabase::CheckDatabaseExists());
        QVERIFY(VlyWalletDatabase::CreateDatabase());
        QVERIFY(VlyWalletDatabase::CheckDatabaseExists());
        // storeUrlHostIsASetting() writes this file. Removing it lets the next test start with the
        // default host.
        QFile::remove(m_dir.path() + QStringLiteral("/config.ini"));
    }

    void cleanup()
    {
        // Checked before anything else runs, so a connection leaked by the test itself is not
        // hidden by the removal that follows.
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY(VlyWalletDatabase::RemoveDatabase());
        QVERIFY(!VlyWalletDatabase::CheckDatabaseExists());
        Logger().removeAllSinks();
    }

    void createMakesTheFiveTables()
    {
        bool ok = false;
        // Ordering by rowid lists the tables in the order they were created, which the expected
        // list follows.
        const auto rows = cachetest::rawQuery(
            file(), QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
            &ok);
        QVERIFY(ok);
        // SQLite keeps the statement as given, without its IF NOT EXISTS; the tabs and declared
        // types (which decide column affinity) are part of the file format.
        const QStringList expected {
            "CREATE TABLE address_history(address STRING NOT NULL, PRIMARY KEY(address))",
            "CREATE TABLE transactions (txhash\tSTRING NOT NULL UNIQUE,height\tINTEGER,json\tSTRING,PRIMARY "
            "KEY(txhash))",
            "CREATE TABLE assets (name\tSTRING,qty\tINT,datetime INT,`from` STRING,issuetxid "
            "STRING,picture\tBLOB,"
            "store_url STRING,PRIMARY KEY(name))",
            "CREATE TABLE transactions_history (txhash\tSTRING NOT NULL "
            "UNIQUE,height\tINTEGER,fee\tINTEGER,PRIMARY KEY(txhash))",
            "CREATE TABLE utxo (txhash\tSTRING NOT NULL,txpos\tINTEGER,height\tINTEGER,value\tINTEGER)",
        };
        // The sizes are compared first, so the loop cannot index past the end of the expected
        // list.
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i].value(1).toString(), expected[i]);
        QCOMPARE(cachetest::rawQuery(file(), "PRAGMA journal_mode;").value(0).value(0).toString(),
                 QStringLiteral("wal"));
    }

    void createKeepsRowsAndResetEmptiesThem()
    {
        QVERIFY(VlyWalletDatabase::UpdateUtxos({utxo("aa", 0, 1, 10)}));
        // Creating over an existing file succeeds and keeps its rows. Only the removal further
        // down empties the cache.
        QVERIFY(VlyWalletDatabase::CreateDatabase());
        std::vector<BtcUtxoElement> utxos;
        QVERIFY(VlyWalletDatabase::GetUtxos(utxos));
        QCOMPARE(utxos.size(), size_t(1));

        QVERIFY(VlyWalletDatabase::RemoveDatabase());
        QVERIFY(!VlyWalletDatabase::CheckDatabaseExists());
        QVERIFY(!VlyWalletDatabase::RemoveDatabase()); // nothing left to delete
        QVERIFY(VlyWalletDatabase::CreateDatabase());
        // GetUtxos appends, so an uncleared list would still hold the row from the first read and
        // fail the check for emptiness.
        utxos.clear();
        QVERIFY(VlyWalletDatabase::GetUtxos(utxos));
        QVERIFY(utxos.empty());

        // A configuration given to the file operations is used, and only CreateDatabase installs it.
        const SqlDatabaseConfig other
            = cachetest::configIn(m_dir.path() + QStringLiteral("/other"), QStringLiteral("x.db"));
        QVERIFY(!VlyWalletDatabase::CheckDatabaseExists(other));
        QVERIFY(VlyWalletDatabase::CreateDatabase(other));
        // CreateDatabase(other) has made "other" the installed configuration. It is set back
        // before the removal to show that RemoveDatabase(other) leaves the installed one alone.
        QCOMPARE(SqlDatabase::GetDatabaseConfig().path, other.path);
        QVERIFY(VlyWalletDatabase::CheckDatabaseExists(other));
        SqlDatabase::SetDatabaseConfig(m_config);
        QVERIFY(VlyWalletDatabase::RemoveDatabase(other));
        QCOMPARE(SqlDatabase::GetDatabaseConfig().path, m_config.path);
        QVERIFY(VlyWalletDatabase::CheckDatabaseExists());
    }

    void createMakesAPrivateDataFolder()
    {
        const QString folder = m_dir.path() + QStringLiteral("/fresh/.vlywallet");
        const SqlDatabaseConfig config = cachetest::configIn(folder);
        // The results are collected first and checked after the configuration is restored. A check
        // that failed earlier would leave the wrong configuration for cleanup(), which removes
        // whatever file is installed.
        const bool created = VlyWalletDatabase::CreateDatabase(config);
        const QFile::Permissions permissions = QFile::permissions(folder);
        const bool removed = VlyWalletDatabase::RemoveDatabase(config);
        SqlDatabase::SetDatabaseConfig(m_config);
        QVERIFY(created && removed);
        // All six bits for group and others. None may be set, while the owner needs all three to
        // enter, list and change the folder.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(permissions & others, QFile::Permissions());
        QVERIFY(permissions.testFlag(QFile::ReadOwner) && permissions.testFlag(QFile::WriteOwner)
                && permissions.testFlag(QFile::ExeOwner));
    }

    void assetMergeKeepsWhatTheFetcherAdded()
    {
        // "A" and "a" are two assets: names are compared with case.
        QVERIFY(VlyWalletDatabase::UpdateAssets(
            {asset("A", 1, 100, "1FromA", "issueA"), asset("B", 2), asset("a", 3)}));
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("A", "picture-bytes"));
        QVERIFY(VlyWalletDatabase::UpdateAssetStoreUrl("A", 42));

        // A again with new quantity, time, sender and issue id; B gone; C new.
        QVERIFY(VlyWalletDatabase::UpdateAssets(
            {asset("C", 9), asset("A", 5, 200, "1Other", "issueOther"), asset("a", 3)}));

        const auto rows
            = cachetest::rawQuery(file(),
                                  "SELECT name, qty, datetime, `from`, issuetxid, picture, store_url "
                                  "FROM assets ORDER BY name");
        // SQLite compares text by bytes here, so upper case sorts before lower case and the rows
        // come as A, C, a.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0],
                 (QVariantList {"A", 5, 200, "1FromA", "issueA", QByteArray("picture-bytes"),
                                "https://www.vlycards.com/market/player/42/info"}));
        QCOMPARE(rows[1].value(0).toString(), QStringLiteral("C"));
        // A newly inserted asset has NULL in both columns until the separate update calls fill
        // them.
        QVERIFY(rows[1].value(5).isNull() && rows[1].value(6).isNull());
        QCOMPARE(rows[2].value(0).toString(), QStringLiteral("a")); // names differ in case: another asset

        // An empty list is a valid state, not an error: it deletes all assets.
        QVERIFY(VlyWalletDatabase::UpdateAssets({}));
        QVERIFY(cachetest::rawQuery(file(), "SELECT name FROM assets").isEmpty());
    }

    void duplicateNewNamesFailAfterTheFirst()
    {
        // Both entries count as new, since neither is stored yet. The first is inserted, the
        // second hits the unique name and the call returns false. The first row stays, so a false
        // result does not mean that nothing was written.
        QVERIFY(!VlyWalletDatabase::UpdateAssets({asset("D", 1), asset("D", 2)}));
        const auto rows = cachetest::rawQuery(file(), "SELECT name, qty FROM assets");
        QCOMPARE(rows, (QList<QVariantList> {{"D", 1}}));
        QCOMPARE(m_sink->errorsContaining("UNIQUE constraint failed: assets.name"), 1);
    }

    void assetsReadBackWith64BitQuantitiesAndLocalTime()
    {
        const qint64 big = std::numeric_limits<qint64>::max();
        // The largest signed 64-bit value and 5000000000 would both be cut if any step on the way
        // used 32 bits.
        QVERIFY(VlyWalletDatabase::UpdateAssets(
            {asset("Big", big, 1700000000), asset("Five", Q_INT64_C(5000000000), 0)}));
        const QImage red = solidImage(Qt::red);
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("Big", pngOf(red)));

        auto assets = QSharedPointer<QList<Structs::Asset>>::create();
        // Already in the list before the read, to show that GetAllAssets adds behind existing
        // entries.
        assets->append(asset("kept", 1));
        QVERIFY(VlyWalletDatabase::GetAllAssets(assets));
        QCOMPARE(assets->size(), 3); // appended, not replaced
        QCOMPARE(assets->at(1).name, QStringLiteral("Big"));
        QCOMPARE(assets->at(1).qty, big);
        QCOMPARE(assets->at(1).from, QStringLiteral("1From"));
        QCOMPARE(assets->at(1).issuetxid, QStringLiteral("issue"));
        QCOMPARE(assets->at(1).datetime, QDateTime::fromSecsSinceEpoch(1700000000, Qt::LocalTime));
        QCOMPARE(assets->at(1).datetime.timeSpec(), Qt::LocalTime);
        // Decoding a PNG may yield another pixel format than the one saved, and QImage's
        // comparison can depend on the format, so both sides are converted to one format first.
        QCOMPARE(assets->at(1).image.convertToFormat(QImage::Format_ARGB32),
                 red.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(assets->at(2).qty, Q_INT64_C(5000000000));
        // An asset without a stored picture comes back with a null image.
        QVERIFY(assets->at(2).image.isNull());
    }

    void digitsOnlyNamesComeBackAsNumbers()
    {
        // The name column has numeric affinity: "007" is kept as the integer 7.
        QVERIFY(VlyWalletDatabase::UpdateAssets({asset("007", 1)}));
        auto assets = QSharedPointer<QList<Structs::Asset>>::create();
        QVERIFY(VlyWalletDatabase::GetAllAssets(assets));
        QCOMPARE(assets->size(), 1);
        QCOMPARE(assets->first().name, QStringLiteral("7"));
        // The lookups still find the row by the name as sent.
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("007", "x"));
        QImage image;
        QVERIFY(VlyWalletDatabase::GetAssetImageByName("7", image));
    }

    void picturesOfUnknownAssetsAreNotStored()
    {
        QVERIFY(VlyWalletDatabase::UpdateAssets({asset("A", 1)}));
        // The stored name is "A", so the lower-case name matches no row. The update reports false
        // rather than adding an asset.
        QVERIFY(!VlyWalletDatabase::UpdateAssetImage("a", "bytes"));
        QVERIFY(!VlyWalletDatabase::UpdateAssetStoreUrl("Missing", 1));
        QCOMPARE(cachetest::rawQuery(file(), "SELECT COUNT(*) FROM assets").value(0).value(0).toInt(), 1);
        QVERIFY(
            cachetest::rawQuery(file(), "SELECT picture, store_url FROM assets").value(0).value(0).isNull());
        QCOMPARE(m_sink->errorsContaining(QString()), 0); // a missing row is no error
    }

    void namesWithPicturesAreListedWithoutReadingThem()
    {
        // Five cases: a real picture, none (NULL), empty bytes, bytes that are no picture, and a
        // name that is stored as a number.
        QVERIFY(VlyWalletDatabase::UpdateAssets({asset("Pictured", 1), asset("Bare", 1), asset("Empty", 1),
                                                 asset("Garbled", 1), asset("007", 1)}));
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("Pictured", pngOf(solidImage(Qt::red))));
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("Empty", QByteArray("")));
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("Garbled", "not a picture"));
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("007", "x"));

        // The entry "kept" shows that the call adds to the set instead of replacing it.
        QSet<QString> names {QStringLiteral("kept")};
        QVERIFY(VlyWalletDatabase::GetAssetNamesWithImage(names));
        // An empty picture is none: that card is asked for again.
        QCOMPARE(names, (QSet<QString> {"kept", "Pictured", "Garbled", "7"}));
    }

    void picturesBeyondTheLimitsAreNotStored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray png = pngOf(solidImage(Qt::red));
        // The limit is 8 * 1024 * 1024 = 8388608 bytes. The PNG is padded with zeros to 8388609,
        // one byte too many, while its picture stays tiny, so the size in bytes alone is the
        // reason for the refusal.
        QTest::newRow("over 8 MiB") << (png + QByteArray(8 * 1024 * 1024 + 1 - png.size(), '\0'))
                                    << "picture of 8388609 bytes is larger than 8388608 bytes";
        // The opposite case: one row of pixels makes a small file, but its width is one above
        // 4096.
        QImage wide(4097, 1, QImage::Format_RGB32);
        wide.fill(Qt::red);
        QTest::newRow("4097 pixels wide")
            << pngOf(wide) << "picture of 4097 x 1 pixels is larger than 4096 x 4096";
    }
    void picturesBeyondTheLimitsAreNotStored()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QVERIFY(VlyWalletDatabase::UpdateAssets({asset("A", 1)}));
        QVERIFY(!VlyWalletDatabase::UpdateAssetImage("A", bytes));
        QVERIFY(cachetest::rawQuery(file(), "SELECT picture FROM assets").value(0).value(0).isNull());
        // A refusal is logged as a warning that names the card and the limit, not as an error.
        QCOMPARE(m_sink->count(QStringLiteral("WARN"), "Card picture of A not stored: " + reason), 1);
        // At the limits it is kept.
        QImage largest(4096, 4096, QImage::Format_RGB32);
        largest.fill(Qt::green);
        QVERIFY(VlyWalletDatabase::UpdateAssetImage("A", pngOf(largest)));
    }

    void pictureReads_data()
    {
        // The result says whether a picture is stored, not whether it could be decoded: an unknown
        // name and NULL give false, while empty and undecodable bytes give true.
        QTest::addColumn<QVariant>("stored"); // invalid: no picture set
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("image"); // "untouched", "null" or "red"
        QTest::newRow("unknown name") << QVariant() << "Nope" << false << "untouched";
        QTest::newRow("NULL picture") << QVariant() << "A" << false << "untouched";
        QTest::newRow("empty picture") << QVariant(QByteArray("")) << "A" << true << "untouched";
        QTest::newRow("undecodable") << QVariant(QByteArray("not a picture")) << "A" << true << "null";
        QTest::newRow("png") << QVariant(pngOf(solidImage(Qt::red))) << "A" << true << "red";
    }
    void pictureReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, asked);
        QFETCH(bool, result);
        QFETCH(QString, image);
        QVERIFY(VlyWalletDatabase::UpdateAssets({asset("A", 1)}));
        // An invalid variant means that no picture is set, which leaves the column NULL.
        if (stored.isValid())
            QVERIFY(VlyWalletDatabase::UpdateAssetImage("A", stored.toByteArray()));

        // The image starts out blue, so an untouched output can be told apart from a null one and
        // from the red one that was stored.
        const QImage before = solidImage(Qt::blue);
        QImage read = before;
        QCOMPARE(VlyWalletDatabase::GetAssetImageByName(asked, read), result);
        if (image == "untouched")
            QCOMPARE(read, before);
        else if (image == "null")
            QVERIFY(read.isNull());
        else
            QCOMPARE(read.convertToFormat(QImage::Format_ARGB32),
                     solidImage(Qt::red).convertToFormat(QImage::Format_ARGB32));
    }

    void storeUrlHostIsASetting_data()
    {
        QTest::addColumn<QString>("setting"); // empty: no settings file
        QTest::addColumn<qint64>("cardId");
        QTest::addColumn<QString>("url");
        QTest::newRow("default host")
            << QString() << qint64(42) << "https://www.vlycards.com/market/player/42/info";
        QTest::newRow("configured host") << "shop.example.test" << qint64(1234567890123)
                                         << "https://shop.example.test/market/player/1234567890123/info";
        QTest::newRow("host with port")
            << "shop.example.test:8443" << qint64(7) << "https://shop.example.test:8443/market/player/7/info";
        QTest::newRow("negative id") << "shop.example.test" << qint64(-3)
                                     << "https://shop.example.test/market/player/-3/info";
        // The setting has to be a bare host, with a port if wanted. A value with a path or a
        // scheme is not used at all, and the address falls back to the default host.
        QTest::newRow("path refused")
            << "evil.test/redirect?to=" << qint64(1) << "https://www.vlycards.com/market/player/1/info";
        QTest::newRow("scheme refused")
            << "http://evil.test" << qint64(1) << "https://www.vlycards.com/market/player/1/info";
    }
    void storeUrlHostIsASetting()
    {
        QFETCH(QString, setting);
        QFETCH(qint64, cardId);
        QFETCH(QString, url);
        if (!setting.isEmpty()) {
            // The settings object lives in this block alone: its destructor writes config.ini,
            // which has to be on disk before UpdateAssetStoreUrl looks up the host.
            QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Store/Host"), setting);
        }
        QVERIFY(VlyWalletDatabase::UpdateAssets({asset("A", 1)}));
        QVERIFY(VlyWalletDatabase::UpdateAssetStoreUrl("A", cardId));
        QCOMPARE(cachetest::rawQuery(file(), "SELECT store_url FROM assets").value(0).value(0).toString(),
                 url);
    }

    void utxosAreReplaced()
    {
        // Reading an empty table succeeds and leaves the entry already in the list as it is.
        std::vector<BtcUtxoElement> read {utxo("kept", 0, 0, 0)};
        QVERIFY(VlyWalletDatabase::GetUtxos(read)); // empty table
        QCOMPARE(read.size(), size_t(1));

        const qint64 big = Q_INT64_C(2100000000000000);
        // A height of -1 is accepted, and the large value needs more than 32 bits.
        QVERIFY(VlyWalletDatabase::UpdateUtxos({utxo("h1", 0, 10, 5), utxo("h2", 3, -1, big)}));
        QVERIFY(VlyWalletDatabase::UpdateUtxos({utxo("h3", 1, 11, 6), utxo("h4", 2, 12, big)}));
        read.clear();
        QVERIFY(VlyWalletDatabase::GetUtxos(read));
        // Only the second list is there, in the order it was given: h1 and h2 were replaced, not
        // joined.
        QCOMPARE(read, (std::vector<BtcUtxoElement> {utxo("h3", 1, 11, 6), utxo("h4", 2, 12, big)}));

        QVERIFY(VlyWalletDatabase::UpdateUtxos({}));
        read.clear();
        QVERIFY(VlyWalletDatabase::GetUtxos(read));
        QVERIFY(read.empty());
    }

    void compactHistoryAndHeights()
    {
        // An empty table gives 0, the same value a failed query gives;
        // everyOperationFailsWithoutTables() tells the two apart by the log.
        QCOMPARE(VlyWalletDatabase::GetCompactHistoryMaxHeight(), 0);
        QCOMPARE(VlyWalletDatabase::GetVerboseHistoryMaxHeight(), 0);
        QVERIFY(VlyWalletDatabase::UpdateCompactHistory({}));

        QVERIFY(
            VlyWalletDatabase::UpdateCompactHistory({history("t1", 100, 226), history("t2", 5000000000)}));
        QCOMPARE(VlyWalletDatabase::GetCompactHistoryMaxHeight(), Q_INT64_C(5000000000));
        // t1 again without fee: its height changes and its fee becomes 0.
        QVERIFY(VlyWalletDatabase::UpdateCompactHistory(
            {history("t1", 101), history("t3", 0, std::numeric_limits<std::int64_t>::max())}));
        const auto rows = cachetest::rawQuery(
            file(), "SELECT txhash, height, fee FROM transactions_history ORDER BY txhash");
        // t1 went from height 100 and fee 226 to 101 and 0. t2 is not in the second list and is
        // still there: unlike the outputs, history is updated entry by entry.
        QCOMPARE(rows,
                 (QList<QVariantList> {{"t1", 101, 0},
                                       {"t2", Q_INT64_C(5000000000), 0},
                                       {"t3", 0, std::numeric_limits<qint64>::max()}}));
        // The compact entries do not count towards the verbose maximum, which comes from a table
        // of its own.
        QCOMPARE(VlyWalletDatabase::GetVerboseHistoryMaxHeight(), 0);
    }

    // What the server no longer lists goes from both tables at once; the rest stays untouched.
    void removingWhatIsNoLongerListed_data()
    {
        // The lowest confirmed height the list speaks for. Stored entries at or above it, and
        // those at height 0 or -1, are removed unless listed; confirmed ones below it stay.
        QTest::addColumn<qint64>("from");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("removed");
        // Stored in both tables: c10@10, c12@12, c13@13, m0@0, m-1@-1; compact only: k12@12.
        QTest::newRow("the top block changed")
            << qint64(12) << QStringList {"c12", "m0", "m-1", "k12"} << QStringList {"c13"};
        QTest::newRow("mempool entries dropped")
            << qint64(12) << QStringList {"c12", "c13", "k12"} << QStringList {"m-1", "m0"};
        QTest::newRow("compact-only entry")
            << qint64(12) << QStringList {"c12", "c13", "m0", "m-1"} << QStringList {"k12"};
        // c10 is missing from the list too, but its height of 10 is below 12, so it is kept and
        // nothing is removed.
        QTest::newRow("below the height is not judged")
            << qint64(12) << QStringList {"c12", "c13", "m0", "m-1", "k12"} << QStringList {};
        QTest::newRow("the whole history")
            << qint64(0) << QStringList {"c12"} << QStringList {"c10", "c13", "k12", "m-1", "m0"};
        // With 14 as the lowest height, c10, c12, c13 and k12 are all below it and stay. The two
        // entries without a block are judged at any height and go.
        QTest::newRow("nothing listed above everything")
            << qint64(14) << QStringList {} << QStringList {"m-1", "m0"};
    }

    void removingWhatIsNoLongerListed()
    {
        QFETCH(qint64, from);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, removed);
        const QStringList both {"c10", "c12", "c13", "m0", "m-1"};
        // Matches the ids above by index, so both lists have to change together.
        const QList<qint64> heights {10, 12, 13, 0, -1};
        for (int i = 0; i < both.size(); ++i) {
            QVERIFY(
                VlyWalletDatabase::UpdateCompactHistory({history(both.at(i).toStdString(), heights.at(i))}));
            tv::TransactionVerbose tx = transaction(kUnconfirmed);
            // The id is held by a shared pointer; a new string gives each stored copy its own id
            // in an otherwise equal transaction.
            tx.txid = std::make_shared<std::string>(both.at(i).toStdString());
            QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(tx, heights.at(i)));
        }
        QVERIFY(VlyWalletDatabase::UpdateCompactHistory({history("k12", 12)}));
        std::vector<std::string> kept;
        for (const QString &id : listed)
            kept.push_back(id.toStdString());

        const auto gone = VlyWalletDatabase::RemoveTransactionsNotListed(from, kept);

        // An empty optional means failure. A successful call that removes nothing still returns a
        // value, namely an empty list.
        QVERIFY(gone.has_value());
        QStringList goneIds;
        for (const std::string &id : *gone)
            goneIds << QString::fromStdString(id);
        // The order of the returned ids is not part of the contract, so both sides are compared
        // sorted. The expected lists in the data rows must therefore be written in sorted order,
        // with "m-1" before "m0".
        goneIds.sort();
        QCOMPARE(goneIds, removed);
        const auto idsOf = [this](const char *table) {
            QStringList ids;
            for (const QVariantList &row :
                 cachetest::rawQuery(file(), QStringLiteral("SELECT txhash FROM ") + table))
                ids << row.value(0).toString();
            ids.sort();
            return ids;
        };
        QStringList compact = both + QStringList {"k12"};
        QStringList verbose = both;
        // k12 was never in the verbose list, and removeAll() does nothing for an id that is not
        // there.
        for (const QString &id : removed) {
            compact.removeAll(id);
            verbose.removeAll(id);
        }
        compact.sort();
        verbose.sort();
        QCOMPARE(idsOf("transactions_history"), compact);
        QCOMPARE(idsOf("transactions"), verbose);
    }

    // A failing delete leaves both tables as they were.
    void aFailedRemovalRemovesNothing()
    {
        QVERIFY(VlyWalletDatabase::UpdateCompactHistory({history("a", 5), history("b", 6)}));
        // Stores the transaction under its own id, bb02, at height 6. It is not listed in the call
        // below, so the verbose table has a row to delete and the trigger fires.
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(transaction(kUnconfirmed), 6));
        bool ok = false;
        // The verbose delete fails once the compact one has run.
        cachetest::rawQuery(
            file(),
            "CREATE TRIGGER refuse BEFORE DELETE ON transactions BEGIN SELECT RAISE(ABORT, 'refused'); END",
            &ok);
        QVERIFY(ok);

        // From height 5 with "a" listed, "b" would leave the compact table and bb02 the verbose
        // one. The refused delete turns the whole result into an empty optional.
        QVERIFY(!VlyWalletDatabase::RemoveTransactionsNotListed(5, {"a"}).has_value());

        // Still two rows: the compact delete that had already run was rolled back as well.
        QCOMPARE(cachetest::rawQuery(file(), "SELECT COUNT(*) FROM transactions_history")
                     .value(0)
                     .value(0)
                     .toInt(),
                 2);
        QCOMPARE(cachetest::rawQuery(file(), "SELECT COUNT(*) FROM transactions").value(0).value(0).toInt(),
                 1);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void verboseTransactionReadsBackEqual()
    {
        const auto tx = transaction(kConfirmed);
        // The height is passed separately and stored in a column of its own; it is not part of the
        // JSON.
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(tx, 812345));
        tv::TransactionVerbose read;
        std::int64_t height = 0;
        QVERIFY(VlyWalletDatabase::GetVerboseTransaction("aa01", read, height));
        QCOMPARE(read, tx);
        QCOMPARE(height, 812345);

        // The stored text is the compact writer's output.
        const QString json
            = cachetest::rawQuery(file(), "SELECT json FROM transactions").value(0).value(0).toString();
        QCOMPARE(json.toStdString(), nlohmann::json(tx).dump());
        // The umlaut is stored as the character itself, not as the escape it had in the source
        // text.
        QVERIFY(json.contains(QStringLiteral("Gr\u00fcn")));

        // The second write replaces height and text.
        auto changed = transaction(kConfirmed);
        // The confirmation count is a shared pointer, so a new object is assigned instead of
        // changing the number in place.
        changed.confirmations = std::make_shared<std::int64_t>(5);
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(changed, 812346));
        QVERIFY(VlyWalletDatabase::GetVerboseTransaction("aa01", read, height));
        QCOMPARE(*read.confirmations, 5);
        QCOMPARE(height, 812346);
        QCOMPARE(VlyWalletDatabase::GetVerboseHistoryMaxHeight(), 812346);
        QCOMPARE(cachetest::rawQuery(file(), "SELECT COUNT(*) FROM transactions").value(0).value(0).toInt(),
                 1);
    }

    void verboseTransactionFailures()
    {
        // The id is the key of the table. A transaction without one is refused, and the table
        // stays empty.
        QVERIFY(!VlyWalletDatabase::UpdateVerboseHistory(transaction(R"({"hex":"00"})"), 1));
        QVERIFY(cachetest::rawQuery(file(), "SELECT * FROM transactions").isEmpty());

        const auto kept = transaction(kUnconfirmed);
        // Both outputs start with recognisable values, so each failing read below can be shown to
        // leave them alone.
        tv::TransactionVerbose read = kept;
        std::int64_t height = 77;
        QVERIFY(!VlyWalletDatabase::GetVerboseTransaction("missing", read, height));
        QCOMPARE(read, kept);
        QCOMPARE(height, 77);

        // Two kinds of bad text: the first is not JSON at all, the second is well-formed but does
        // not fit the transaction type. Both reads fail, and the schema message is logged once for
        // the two.
        storeRawTransaction("cc03", "{not json");
        storeRawTransaction("dd04", R"({"vout":[{"assets":[{"type":"burn"}]}]})");
        QVERIFY(!VlyWalletDatabase::GetVerboseTransaction("cc03", read, height));
        QVERIFY(!VlyWalletDatabase::GetVerboseTransaction("dd04", read, height));
        QCOMPARE(read, kept);
        QCOMPARE(height, 77);
        QCOMPARE(m_sink->errorsContaining("Input JSON does not conform to schema"), 1);
    }

    void transactionRowsWithoutAKeyHaveNoSender()
    {
        // KeyGenerator is shared by the whole process and the next test gives it a key. QtTest
        // runs slots in the order they are declared, so this test has to stay ahead of that one.
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(transaction(kUnconfirmed), 0));
        auto rows = QSharedPointer<QList<Data::Transaction>>::create();
        QVERIFY(VlyWalletDatabase::GetAllTransactions(rows));
        QCOMPARE(rows->size(), 1);
        QVERIFY(rows->first().from.isEmpty());
    }

    void transactionRowsFollowTheRowRule()
    {
        QVERIFY(KeyGenerator::Instance().InitPrivateKey(
            secure_string_t("00000000000000000000000000000000000000000000000000000000000000a1")));
        // The wallet's own address, expected below as the sender of the transaction that carries
        // no asset.
        const QString own = QString::fromStdString(KeyGenerator::Instance().GetAddress());

        auto rows = QSharedPointer<QList<Data::Transaction>>::create();
        QVERIFY(VlyWalletDatabase::GetAllTransactions(rows));
        QVERIFY(rows->isEmpty());

        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(transaction(kConfirmed), 10));
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(transaction(kUnconfirmed), 0));
        QVERIFY(VlyWalletDatabase::GetAllTransactions(rows));
        QCOMPARE(rows->size(), 2);
        // The order of the rows read is not relied upon; after sorting by id, aa01 comes first and
        // bb02 second.
        std::sort(rows->begin(), rows->end(),
                  [](const auto &a, const auto &b) { return a.transactionId < b.transactionId; });

        const Data::Transaction &confirmed = rows->at(0);
        QCOMPARE(confirmed.transactionId, QStringLiteral("aa01"));
        QCOMPARE(confirmed.status, Data::Transaction::Status::Confirmed);
        // With an asset the amount is text, "name : quantity". Without one, as in the pending row
        // below, it is the coin value as a number.
        QCOMPARE(confirmed.amount, QVariant(QStringLiteral("Gr\u00fcn : 9000000000")));
        QCOMPARE(confirmed.from, QStringLiteral("1From"));
        QCOMPARE(confirmed.to, QStringLiteral("1To"));
        QCOMPARE(confirmed.datetime, QDateTime::fromSecsSinceEpoch(1650000000, Qt::LocalTime));

        const Data::Transaction &pending = rows->at(1);
        QCOMPARE(pending.status, Data::Transaction::Status::Pending);
        QCOMPARE(pending.amount, QVariant(0.75));
        QCOMPARE(pending.from, own);
        QCOMPARE(pending.to, QStringLiteral("1Me"));
        // With no block time in the transaction, the date falls back to second 0 of the epoch.
        QCOMPARE(pending.datetime, QDateTime::fromSecsSinceEpoch(0, Qt::LocalTime));

        // One unreadable row fails the read; what came before it stays appended.
        storeRawTransaction("zz99", "[1,");
        rows->clear();
        // The return value is what tells a complete list from a partial one: the two good rows are
        // in the list although the call failed.
        QVERIFY(!VlyWalletDatabase::GetAllTransactions(rows));
        QCOMPARE(rows->size(), 2);
    }

    // A read that fails partway (a damaged page here; an I/O error alike) is a failure, not a
    // shorter list: the sends and the models would trust it.
    void readsFailingPartwayFail_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("table");
        QTest::newRow("GetUtxos") << "GetUtxos"
                                  << "utxo";
        QTest::newRow("GetAllAssets") << "GetAllAssets"
                                      << "assets";
        QTest::newRow("GetAllTransactions") << "GetAllTransactions"
                                            << "transactions";
        QTest::newRow("UpdateAssets") << "UpdateAssets"
                                      << "assets";
    }
    void readsFailingPartwayFail()
    {
        QFETCH(QString, operation);
        QFETCH(QString, table);
        // Enough rows for each b-tree to grow beyond a single page. damageTheLastPagesOf() returns
        // false when a root has no pages below it.
        constexpr int kRows = 2000;
        // A recursive query that counts n from 1 to 2000, so a single INSERT fills the table.
        const QString rows
            = QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) ")
                  .arg(kRows);
        bool ok = false;
        if (table == QLatin1String("utxo"))
            cachetest::rawQuery(file(),
                                rows + "INSERT INTO utxo SELECT printf('%064d', n), n, 5, 1000 FROM c", &ok);
        else if (table == QLatin1String("assets"))
            cachetest::rawQuery(file(),
                                rows
                                    + "INSERT INTO assets (name, qty, datetime, issuetxid) "
                                      "SELECT 'asset' || n, n, 1600000000, 'i' FROM c",
                                &ok);
        else
            cachetest::rawQuery(file(),
                                rows
                                    + "INSERT INTO transactions SELECT 't' || n, n, "
                                      "'{\"txid\":\"t' || n || '\",\"vout\":[]}' FROM c",
                                &ok);
        QVERIFY(ok);
        QVERIFY(damageTheLastPagesOf(table));
        // Clears earlier lines so that exactly one read error can be expected at the end.
        m_sink->clear();

        // Counts the rows that did arrive, for the failure message only. The verdict rests on the
        // returned bool.
        qint64 read = 0;
        bool result = true;
        if (operation == QLatin1String("GetUtxos")) {
            std::vector<BtcUtxoElement> utxos;
            result = VlyWalletDatabase::GetUtxos(utxos);
            read = qint64(utxos.size());
        } else if (operation == QLatin1String("GetAllAssets")) {
            auto assets = QSharedPointer<QList<Structs::Asset>>::create();
            result = VlyWalletDatabase::GetAllAssets(assets);
            read = assets->size();
        } else if (operation == QLatin1String("GetAllTransactions")) {
            auto transactions = QSharedPointer<QList<Data::Transaction>>::create();
            result = VlyWalletDatabase::GetAllTransactions(transactions);
            read = transactions->size();
        } else {
            // Every stored asset with a new quantity: nothing may be written on a partial read.
            QList<Structs::Asset> assets;
            // Each asset gets a new quantity, 100001 for asset1. The raw read afterwards must
            // still find the 1 inserted above, because the merge may write only after it has read
            // all stored assets.
            for (int n = 1; n <= kRows; ++n)
                assets << asset(QStringLiteral("asset%1").arg(n), n + 100000);
            result = VlyWalletDatabase::UpdateAssets(assets);
            const auto first
                = cachetest::rawQuery(file(), "SELECT qty FROM assets WHERE name = 'asset1'", &ok);
            QVERIFY(ok);
            QCOMPARE(first.value(0).value(0).toLongLong(), 1);
        }
        QVERIFY2(!result,
                 qPrintable(QStringLiteral("%1 of %2 rows read, reported as all").arg(read).arg(kRows)));
        QCOMPARE(m_sink->errorsContaining(QStringLiteral("Read query error")), 1);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    void everyOperationFailsWithoutTables_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("table");
        // Each row pairs a call with the table to drop first. Results are turned into qint64, so
        // false, an empty optional and height 0 all become 0 and share one check.
        const auto add = [](const char *name, const char *table, Operation operation) {
            QTest::newRow(name) << operation << QString::fromLatin1(table);
        };
        add("UpdateAssets", "assets",
            [] { return qint64(VlyWalletDatabase::UpdateAssets({asset("A", 1)})); });
        add("UpdateAssetImage", "assets",
            [] { return qint64(VlyWalletDatabase::UpdateAssetImage("A", "x")); });
        add("UpdateAssetStoreUrl", "assets",
            [] { return qint64(VlyWalletDatabase::UpdateAssetStoreUrl("A", 1)); });
        add("UpdateUtxos", "utxo", [] { return qint64(VlyWalletDatabase::UpdateUtxos({})); });
        add("GetUtxos", "utxo", [] {
            std::vector<BtcUtxoElement> utxos;
            return qint64(VlyWalletDatabase::GetUtxos(utxos));
        });
        add("GetAssetImageByName", "assets", [] {
            QImage image;
            return qint64(VlyWalletDatabase::GetAssetImageByName("A", image));
        });
        add("UpdateCompactHistory", "transactions_history",
            [] { return qint64(VlyWalletDatabase::UpdateCompactHistory({history("t", 1)})); });
        add("UpdateVerboseHistory", "transactions",
            [] { return qint64(VlyWalletDatabase::UpdateVerboseHistory(transaction(kUnconfirmed), 1)); });
        add("GetAllAssets", "assets", [] {
            return qint64(VlyWalletDatabase::GetAllAssets(QSharedPointer<QList<Structs::Asset>>::create()));
        });
        add("GetAllTransactions", "transactions", [] {
            return qint64(
                VlyWalletDatabase::GetAllTransactions(QSharedPointer<QList<Data::Transaction>>::create()));
        });
        add("GetVerboseTransaction", "transactions", [] {
            tv::TransactionVerbose tx;
            std::int64_t height = 0;
            return qint64(VlyWalletDatabase::GetVerboseTransaction("aa", tx, height));
        });
        add("GetCompactHistoryMaxHeight", "transactions_history",
            [] { return VlyWalletDatabase::GetCompactHistoryMaxHeight(); });
        add("GetVerboseHistoryMaxHeight", "transactions",
            [] { return VlyWalletDatabase::GetVerboseHistoryMaxHeight(); });
        // Its two deletes use both history tables. Dropping the verbose one alone has to be enough
        // to make the call fail.
        add("RemoveTransactionsNotListed", "transactions",
            [] { return qint64(VlyWalletDatabase::RemoveTransactionsNotListed(0, {}).has_value()); });
    }
    void everyOperationFailsWithoutTables()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, table);
        // Heights must be non-zero beforehand for a 0 to mean failure.
        QVERIFY(VlyWalletDatabase::UpdateCompactHistory({history("t", 9)}));
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(transaction(kUnconfirmed), 9));
        bool ok = false;
        // Only the named table goes; the rest of the file stays intact, so the failure is due to
        // that table alone.
        cachetest::rawQuery(file(), "DROP TABLE " + table, &ok);
        QVERIFY(ok);
        m_sink->clear();

        QCOMPARE(operation(), qint64(0));
        // One error per call: the operation stops at the statement that cannot be prepared instead
        // of trying further ones.
        QCOMPARE(m_sink->errorsContaining("Prepare query error: code 1 - no such table: " + table), 1);
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

private:
    // Inside this class the plain name Logger means this function, so the type has to be written
    // as log::Logger.
    static log::Logger &Logger() { return log::Logger::instance(); }

    // A picture of 3 by 2 pixels in one colour, small enough to encode quickly and easy to tell
    // from another colour.
    static QImage solidImage(Qt::GlobalColor color)
    {
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }

    QString file() const { return cachetest::fileOf(m_config); }

    /// Breaks the last page below the root of every b-tree of `table` (its rows and its keys),
    /// so that a full read starts well and fails partway. False when a tree has no such page.
    bool damageTheLastPagesOf(const QString &table)
    {
        // tbl_name matches the table's own entry and those of its indexes, including the ones
        // SQLite makes for keys, so each tree that a read might use is found.
        bool ok = false;
        const auto roots = cachetest::rawQuery(
            file(), "SELECT rootpage FROM sqlite_master WHERE tbl_name = ?", &ok, {table});
        // Everything into the file itself, where the damage is done.
        cachetest::rawQuery(file(), "PRAGMA wal_checkpoint(TRUNCATE)");
        QFile database(file());
        if (!ok || roots.isEmpty() || !database.open(QIODevice::ReadWrite))
            return false;
        // The first 100 bytes are SQLite's file header, with the page size at offset 16 in
        // big-endian order.
        const QByteArray header = database.read(100);
        const qint64 pageSize = qFromBigEndian<quint16>(header.constData() + 16);
        for (const QVariantList &root : roots) {
            // Pages are numbered from 1, so page 3 with 4096-byte pages starts at byte 8192. Page
            // 1 is left out because the file header comes before its b-tree header.
            const qint64 page = root.value(0).toLongLong();
            if (page < 2 || !database.seek((page - 1) * pageSize))
                return false;
            // Eight bytes of page header and four more for the number of the last child, which an
            // interior page has and a leaf page lacks.
            const QByteArray rootHeader = database.read(12);
            // 0x05 and 0x02: interior pages of a table and of an index; their last child's number
            // follows the header's first 8 bytes.
            if (rootHeader.size() != 12 || (rootHeader[0] != 0x05 && rootHeader[0] != 0x02))
                return false;
            const qint64 last = qFromBigEndian<quint32>(rootHeader.constData() + 8);
            // The first byte of a page gives its type, and 0xff is not a valid one. SQLite notices
            // the damage when a read reaches this page, after the earlier pages have been read
            // normally.
            if (!database.seek((last - 1) * pageSize) || database.write("\xff", 1) != 1)
                return false;
        }
        return database.flush();
    }

    // Writes the text straight into the table at height 1, past the cache's own conversion, so
    // that a test can store JSON the cache would not produce.
    void storeRawTransaction(const QString &txhash, const QString &json)
    {
        bool ok = false;
        cachetest::rawQuery(file(), "INSERT INTO transactions (txhash, height, json) VALUES (?, 1, ?)", &ok,
                            {txhash, json});
        QVERIFY(ok);
    }

    QTemporaryDir m_dir;
    // The working folder before the run, restored by cleanupTestCase().
    QString m_oldCurrent;
    // Installed by init() before each test. Tests that install another one have to put this back,
    // since cleanup() removes the file of the installed configuration.
    SqlDatabaseConfig m_config;
    std::shared_ptr<cachetest::MemorySink> m_sink;
};

QTEST_GUILESS_MAIN(TestVlyWalletDatabase)
#include "tst_vlywalletdatabase.moc"
