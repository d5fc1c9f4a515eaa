/*
 * Runs the card fetcher against a local TLS server and checks the outcome in its signals, the
 * database rows, the log and the requests the server saw. A fetch has two steps: the information
 * answer gives the id for the store URL and the address of a picture, then the picture is
 * requested, stored and announced. initTestCase() sets up the server, the settings and the
 * database that the tests share, and init() resets rows, answers, requests and log before each
 * row. The fetcher works from the event loop, so the tests wait on signal spies before they look
 * at results.
 */
#include "app/registermetatypes.h"
#include "core/cards/nfcdatafetcher.h"
#include "core/database/vlywalletdatabase.h"
#include "fixtures/cardapi/cardapitestserver.h"
#include "fixtures/cardapi/picturepng.h"
#include "fixtures/database/rawquery.h"
#include "fixtures/log/memorylogsink.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <memory>

using vlywallet::NfcDataFetcher;
using vlywallet::core::database::SqlDatabaseConfig;
using vlywallet::core::database::VlyWalletDatabase;
using vlywallet::Structs::Asset;
using vlywallet::testing::CardApiTestServer;
using vlywallet::testing::TestCertificate;

namespace {

// An upper bound and not a delay, as a spy's wait ends with the signal. It has to stay well above
// the 3000 ms deadline that some tests set.
constexpr int kWaitMs = 20000;
// The path requested for the asset CARD, which init() stores before each row.
const QString kInfoPath = QStringLiteral("/api/theplayers/byAsset/CARD");

/// A card answer with a card id and the address of its picture.
QByteArray cardAnswer(int cardId, const QString &pictureUrl)
{
    // The address goes in last, so a "%" in it cannot be taken for a place marker. The id belongs
    // to params and not to the cardId record; the store URL is built from it.
    return QStringLiteral(R"({"error": null, "params": {"id": %1, "cardId": {"big_url": "%2"}}})")
        .arg(cardId)
        .arg(pictureUrl)
        .toUtf8();
}

// The quantity 5 and the null image are looked for again in the asset that answerCases() receives.
Asset asset(const QString &name)
{
    return Asset(5, name, QStringLiteral("fSender"), QStringLiteral("issue-txid"),
                 QDateTime::fromSecsSinceEpoch(1700000000), QImage());
}

/// The stored column of an asset's row through a connection of the test's own; an invalid
/// value when the row is missing.
QVariant storedColumn(const QString &file, const QString &column, const QString &name)
{
    // A placeholder can bind a value but not a column name, so the column is put into the
    // statement text and the asset name is bound.
    const QList<QVariantList> rows = testdb::rawQuery(
        file, QStringLiteral("SELECT %1 FROM assets WHERE name = ?").arg(column), nullptr, {name});
    // An invalid QVariant is also null, so isNull() does not tell a missing row from an empty
    // column. The test for the asset GONE asks isValid() instead.
    return rows.isEmpty() ? QVariant() : rows.constFirst().constFirst();
}

} // namespace

class TestNfcDataFetcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Checked before the folder becomes the current one, where the settings file is written
        // and read by its relative name.
        QVERIFY(m_workdir.isValid());
        QVERIFY(QDir::setCurrent(m_workdir.path()));
        m_log = testlog::installMemorySink();

        vlywallet::registerMetaTypes(); // as the program's start-up does
        // Lets a signal spy record the reply pointer that the manager's finished signal carries.
        qRegisterMetaType<QNetworkReply *>();
        QVERIFY(!TestCertificate::Shared().IsNull());
        // Comes before the first fetcher is made: without trust in this certificate its requests
        // to the local server would fail in the handshake.
        TestCertificate::Shared().TrustInThisProcess();
        m_server = std::make_unique<CardApiTestServer>();
        QVERIFY(m_server->Listen());
        // Follows Listen(), because the address includes the port the server got. Fetchers made
        // later take their host from this file.
        writeSettings(m_server->HostAndPort());

        m_config.SetDatabasePath(m_workdir.path());
        m_config.name = QStringLiteral("vlywallet.db");
        QVERIFY(VlyWalletDatabase::CreateDatabase(m_config));
        // A picture of 3 x 2 pixels, a size that answerCases() finds again after decoding the
        // stored bytes.
        m_picture = vlywallet::testing::SolidPng(QSize(3, 2), Qt::red);
    }

    void init()
    {
        // Goes through an empty list first, so that a picture or store URL from the previous row
        // is not carried over to an asset of the same name.
        QVERIFY(VlyWalletDatabase::UpdateAssets({}));
        QVERIFY(
            VlyWalletDatabase::UpdateAssets({asset(QStringLiteral("CARD")), asset(QStringLiteral("A B"))}));
        // The tests compare exact request lists and exact counts of log lines, so nothing may be
        // left from the row before.
        m_server->ClearAnswers();
        m_server->ClearRequests();
        m_log->clear();
        // All three pictures can be had by default. A request for the wrong one would succeed and
        // show up in the list of paths instead of failing unclearly.
        for (const char *path : {"/pictures/card.png", "/pictures/am.png", "/pictures/profile.png"})
            m_server->SetAnswer(QString::fromLatin1(path), 200, m_picture, "image/png");
    }

    void theCardApiHostIsTheSetting()
    {
        NfcDataFetcher fetcher;
        QCOMPARE(fetcher.CardApiHost(), m_server->HostAndPort());
    }

    void answerCases_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("cardId"); // stored in the store URL; -1 none
        QTest::addColumn<QString>("picture"); // path requested; empty none
        QTest::addColumn<bool>("noPlayerType"); // "Cant find player type" logged

        // The "@" stands for the server's address and is filled in by answerCases(). It is
        // replaced throughout the answer, so a row cannot use that character for anything else.
        // The inner id 500 must never reach the store URL.
        const QByteArray card = R"("cardId": {"id": 500, "big_url": "@/pictures/card.png"})";
        const QByteArray am = R"("amCardId": {"big_url": "@/pictures/am.png"})";
        const QByteArray profile = R"("profilePictureId": {"big_url": "@/pictures/profile.png"})";
        // Wraps the members in an outer object, with the error value given as raw JSON: null, a
        // quoted text or a number.
        const auto answer = [](const QByteArray &error, const QByteArray &params) -> QByteArray {
            return "{\"error\": " + error + ", \"params\": {" + params + "}}";
        };

        QTest::newRow("error null, id, card picture") << answer("null", "\"id\": 7, " + card) << qint64(7)
                                                      << QStringLiteral("/pictures/card.png") << false;
        // A text in error, even an empty one, does not stop the fetch.
        QTest::newRow("error text") << answer("\"stale\"", "\"id\": 8, " + card) << qint64(8)
                                    << QStringLiteral("/pictures/card.png") << false;
        QTest::newRow("error empty text") << answer("\"\"", "\"id\": 8, " + card) << qint64(8)
                                          << QStringLiteral("/pictures/card.png") << false;
        // An error that is neither null nor text refuses the answer as a whole, even 0 and false.
        // So does a missing error key: no store URL, no picture request.
        QTest::newRow("error 404") << answer("404", "\"id\": 7, " + card) << qint64(-1) << QString() << false;
        QTest::newRow("error 0") << answer("0", "\"id\": 7, " + card) << qint64(-1) << QString() << false;
        QTest::newRow("error false") << answer("false", "\"id\": 7, " + card) << qint64(-1) << QString()
                                     << false;
        QTest::newRow("no error key")
            << QByteArray("{\"params\": {\"id\": 7, " + card + "}}") << qint64(-1) << QString() << false;
        QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>") << qint64(-1) << QString()
                                  << false;
        QTest::newRow("an array") << QByteArray("[{\"error\": null}]") << qint64(-1) << QString() << false;
        QTest::newRow("empty body") << QByteArray() << qint64(-1) << QString() << false;
        QTest::newRow("no params") << QByteArray("{\"error\": null}") << qint64(-1) << QString() << false;
        // The members stand in the reverse order of preference, so the choice of the card picture
        // cannot come from their order in the answer.
        QTest::newRow("all three pictures: card first")
            << answer("null", "\"id\": 7, " + profile + ", " + am + ", " + card) << qint64(7)
            << QStringLiteral("/pictures/card.png") << false;
        QTest::newRow("no id, no card: assistant picture")
            << answer("null", am + ", " + profile) << qint64(-1) << QStringLiteral("/pictures/am.png")
            << false;
        // A cardId record without an address does not end the search; the assistant's picture
        // comes next, before the profile picture.
        QTest::newRow("card without address: assistant picture")
            << answer("null", "\"cardId\": {\"id\": 1}, " + profile + ", " + am) << qint64(-1)
            << QStringLiteral("/pictures/am.png") << false;
        QTest::newRow("profile picture only") << answer("null", "\"id\": 9, " + profile) << qint64(9)
                                              << QStringLiteral("/pictures/profile.png") << false;
        // The id 9 is stored although no picture was found, and the 500 inside cardId does not
        // replace it.
        QTest::newRow("card id without address, nothing else")
            << answer("null", "\"id\": 9, \"cardId\": {\"id\": 500}") << qint64(9) << QString() << true;
        // Such params are read as a record without members, so the search for a picture runs and
        // logs its warning. In the row "no params" there is no record to search and nothing is
        // logged.
        QTest::newRow("params not an object")
            << QByteArray("{\"error\": null, \"params\": \"none\"}") << qint64(-1) << QString() << true;
        // One member of a wrong type voids the whole answer, although the id and the picture in it
        // are usable.
        QTest::newRow("height is a text")
            << answer("null", "\"id\": 7, \"height\": \"182\", " + card) << qint64(-1) << QString() << false;
        // The fraction is cut, so 7.9 leads to the store URL of player 7.
        QTest::newRow("id as a fraction") << answer("null", "\"id\": 7.9, " + card) << qint64(7)
                                          << QStringLiteral("/pictures/card.png") << false;
        // Both comment forms, block and line, are accepted in an answer.
        QTest::newRow("comments") << QByteArray(
            "/* card */ {\"error\": null, // none\n \"params\": {\"id\": 3, " + card + "}}")
                                  << qint64(3) << QStringLiteral("/pictures/card.png") << false;
        // The address is found but not requested, so there is no warning about the player type
        // either. The id is still used for the store URL.
        QTest::newRow("picture address not https")
            << answer("null", "\"id\": 7, \"cardId\": {\"big_url\": \"file:///etc/passwd\"}") << qint64(7)
            << QString() << false;
    }

    void answerCases()
    {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, cardId);
        QFETCH(QString, picture);
        QFETCH(bool, noPlayerType);
        answer.replace('@', QStringLiteral("https://%1").arg(m_server->HostAndPort()).toUtf8());
        m_server->SetAnswer(kInfoPath, 200, answer);

        NfcDataFetcher fetcher;
        QSignalSpy updated(&fetcher, &NfcDataFetcher::AssetInfoAndImageUpdated);
        // The manager is reached as a child object of the fetcher, so it must keep the fetcher as
        // an ancestor.
        auto *manager = fetcher.findChild<QNetworkAccessManager *>();
        QVERIFY(manager);
        QSignalSpy finished(manager, &QNetworkAccessManager::finished);

        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));

        // The first reply to finish is the information. The picture's address comes with it, so
        // the announcement can only follow later.
        QVERIFY(finished.wait(kWaitMs));
        if (!picture.isEmpty()) {
            QVERIFY(updated.wait(kWaitMs));
            QCOMPARE(updated.count(), 1);
            const auto announced = updated.at(0).at(0).value<Asset>();
            QCOMPARE(announced.name, QStringLiteral("CARD"));
            QCOMPARE(announced.qty, 5);
            // The announced asset carries no picture. Receivers find it in the database, as the
            // checks below do.
            QVERIFY(announced.image.isNull());
            const auto info = updated.at(0).at(1).value<api_responces::AssetInfo>();
            QVERIFY(info.params);
            // The -1 of the rows without an id stands for an empty optional here.
            QCOMPARE(info.params->id ? *info.params->id : -1, cardId);
            // The bytes are stored as they were received, not encoded anew.
            QCOMPARE(storedColumn(dbFile(), QStringLiteral("picture"), QStringLiteral("CARD")).toByteArray(),
                     m_picture);
            QImage image;
            QVERIFY(VlyWalletDatabase::GetAssetImageByName(QStringLiteral("CARD"), image));
            QCOMPARE(image.size(), QSize(3, 2));
        } else {
            // The information reply has been handled: no further request may be under way.
            QCOMPARE(openReplies(manager), 0);
            QCOMPARE(updated.count(), 0);
            QVERIFY(storedColumn(dbFile(), QStringLiteral("picture"), QStringLiteral("CARD")).isNull());
        }
        QList<QByteArray> expectedPaths {kInfoPath.toUtf8()};
        if (!picture.isEmpty())
            expectedPaths << picture.toUtf8();
        // Comparing the whole list also shows a repeated request, a wrong order or a request for a
        // second picture.
        QCOMPARE(m_server->RequestedPaths(), expectedPaths);
        const QVariant storeUrl = storedColumn(dbFile(), QStringLiteral("store_url"), QStringLiteral("CARD"));
        // Without an id there is no store URL at all, not one with a placeholder in it.
        if (cardId < 0)
            QVERIFY(storeUrl.isNull());
        else
            QCOMPARE(storeUrl.toString(),
                     QStringLiteral("https://www.vlycards.com/market/player/%1/info").arg(cardId));
        QCOMPARE(m_log->count(QStringLiteral("WARN"), QStringLiteral("Cant find player type")),
                 noPlayerType ? 1 : 0);
        // Every request went over TLS 1.2.
        for (const QSsl::SslProtocol protocol : m_server->RequestProtocols())
            QCOMPARE(protocol, QSsl::TlsV1_2);
    }

    void assetNameIsPercentEncoded()
    {
        m_server->SetAnswer(QStringLiteral("/api/theplayers/byAsset/A%20B"), 200,
                            cardAnswer(4, m_server->UrlOf(QStringLiteral("/pictures/card.png"))));
        NfcDataFetcher fetcher;
        QSignalSpy updated(&fetcher, &NfcDataFetcher::AssetInfoAndImageUpdated);

        fetcher.GetAssetInfo(asset(QStringLiteral("A B")));

        QVERIFY(updated.wait(kWaitMs));
        // value(0) gives an empty array when no request came, so the comparison fails in an
        // orderly way. The blank is escaped in the request, while the database is asked with the
        // plain name.
        QCOMPARE(m_server->RequestedPaths().value(0), QByteArray("/api/theplayers/byAsset/A%20B"));
        QCOMPARE(storedColumn(dbFile(), QStringLiteral("store_url"), QStringLiteral("A B")).toString(),
                 QStringLiteral("https://www.vlycards.com/market/player/4/info"));
        QCOMPARE(storedColumn(dbFile(), QStringLiteral("picture"), QStringLiteral("A B")).toByteArray(),
                 m_picture);
    }

    void failedPictureRepliesStoreNothing_data()
    {
        // The word in each row selects a branch in the test below. The last two need a second
        // host, because certificate and protocol belong to a whole server and not to one path.
        QTest::addColumn<QString>("how");
        QTest::newRow("404 with an error page") << QStringLiteral("404");
        QTest::newRow("500 with an error page") << QStringLiteral("500");
        QTest::newRow("204 without body") << QStringLiteral("204");
        QTest::newRow("200 without body") << QStringLiteral("empty");
        QTest::newRow("connection dropped") << QStringLiteral("drop");
        QTest::newRow("untrusted certificate") << QStringLiteral("untrusted");
        QTest::newRow("host without TLS 1.2") << QStringLiteral("tls13");
    }

    void failedPictureRepliesStoreNothing()
    {
        QFETCH(QString, how);
        const QString path = QStringLiteral("/pictures/card.png");
        std::unique_ptr<CardApiTestServer> pictureHost;
        QString pictureUrl = m_server->UrlOf(path);
        // The word doubles as the status code: "404" becomes 404.
        if (how == QLatin1String("404") || how == QLatin1String("500"))
            m_server->SetAnswer(path, how.toInt(), "<html>error page</html>", "text/html");
        else if (how == QLatin1String("204"))
            m_server->SetAnswer(path, 204, QByteArray());
        else if (how == QLatin1String("empty"))
            m_server->SetAnswer(path, 200, QByteArray(), "image/png");
        else if (how == QLatin1String("drop"))
            m_server->SetDrop(path);
        else {
            // A second host that a TLS 1.2 client cannot use.
            pictureHost = std::make_unique<CardApiTestServer>(
                how == QLatin1String("untrusted") ? TestCertificate::Generate() : TestCertificate::Shared());
            // This row keeps the trusted certificate, so the protocol is the one thing that can
            // fail. The untrusted row keeps the usual protocol for the same reason.
            if (how == QLatin1String("tls13"))
                pictureHost->SetProtocol(QSsl::TlsV1_3OrLater);
            QVERIFY(pictureHost->Listen());
            pictureHost->SetAnswer(path, 200, m_picture, "image/png");
            // The address includes the port and is known once the host listens, so the information
            // answer that quotes it is set afterwards.
            pictureUrl = pictureHost->UrlOf(path);
        }
        m_server->SetAnswer(kInfoPath, 200, cardAnswer(7, pictureUrl));
        NfcDataFetcher fetcher;
        QSignalSpy updated(&fetcher, &NfcDataFetcher::AssetInfoAndImageUpdated);
        QSignalSpy finished(fetcher.findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished);

        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));

        // Two replies finish, information and picture. A failed handshake or a dropped connection
        // counts as finished too, so this wait fits all rows.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, kWaitMs);
        QCOMPARE(updated.count(), 0);
        QVERIFY(storedColumn(dbFile(), QStringLiteral("picture"), QStringLiteral("CARD")).isNull());
        // So the next assets pass asks for the card again.
        QImage image;
        QVERIFY(!VlyWalletDatabase::GetAssetImageByName(QStringLiteral("CARD"), image));
        // Both failures happen in the TLS handshake, before a request is sent, so the second host
        // must not have seen one.
        if (pictureHost)
            QCOMPARE(pictureHost->RequestCount(path), 0);
        // Shows that the connection was tried and turned down, and not just that no request
        // arrived.
        if (how == QLatin1String("tls13"))
            QVERIFY(pictureHost->HandshakeFailures() >= 1);
        // The store URL came with the answer and stays.
        QCOMPARE(storedColumn(dbFile(), QStringLiteral("store_url"), QStringLiteral("CARD")).toString(),
                 QStringLiteral("https://www.vlycards.com/market/player/7/info"));
    }

    void aCardApiHostWithoutTls12GivesNothing()
    {
        CardApiTestServer modernOnly;
        modernOnly.SetProtocol(QSsl::TlsV1_3OrLater);
        QVERIFY(modernOnly.Listen());
        modernOnly.SetAnswer(kInfoPath, 200, R"({"error": null, "params": {"id": 7}})");
        writeSettings(modernOnly.HostAndPort());
        NfcDataFetcher fetcher;
        // The fetcher took its host when it was made, so the shared setting can go back at once.
        // Doing it before the first check keeps a failure here from spoiling later tests.
        writeSettings(m_server->HostAndPort());
        QSignalSpy finished(fetcher.findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished);

        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));

        // The finished signal also comes for a connection that never got through its handshake.
        QVERIFY(finished.wait(kWaitMs));
        QCOMPARE(modernOnly.RequestCount(kInfoPath), 0);
        QVERIFY(storedColumn(dbFile(), QStringLiteral("store_url"), QStringLiteral("CARD")).isNull());
    }

    void aPictureForAnAssetNoLongerStoredIsAnnouncedAnyway()
    {
        // init() stores the assets CARD and "A B", so GONE has no row when its picture arrives.
        m_server->SetAnswer(QStringLiteral("/api/theplayers/byAsset/GONE"), 200,
                            cardAnswer(7, m_server->UrlOf(QStringLiteral("/pictures/card.png"))));
        NfcDataFetcher fetcher;
        QSignalSpy updated(&fetcher, &NfcDataFetcher::AssetInfoAndImageUpdated);

        fetcher.GetAssetInfo(asset(QStringLiteral("GONE")));

        QVERIFY(updated.wait(kWaitMs));
        // Storing must not insert a row for an asset the wallet no longer holds; an invalid value
        // means that there is none.
        QVERIFY(!storedColumn(dbFile(), QStringLiteral("name"), QStringLiteral("GONE")).isValid());
    }

    void aCardIsAskedForOnceWhileItsFetchIsOut()
    {
        m_server->SetAnswer(kInfoPath, 200,
                            cardAnswer(7, m_server->UrlOf(QStringLiteral("/pictures/card.png"))));
        NfcDataFetcher fetcher;
        QSignalSpy updated(&fetcher, &NfcDataFetcher::AssetInfoAndImageUpdated);
        QSignalSpy ended(&fetcher, &NfcDataFetcher::FetchEnded);

        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));
        // A second call for a name whose fetch is out is dropped and not queued. Were it queued,
        // the counts below would be 2.
        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));
        // True right after the call, before the event loop has sent anything, so a caller can rely
        // on it at once.
        QVERIFY(fetcher.IsFetching(QStringLiteral("CARD")));

        QVERIFY(ended.wait(kWaitMs));
        QCOMPARE(ended.count(), 1);
        // The announcement is already there when the end is reported, so FetchEnded is the last
        // signal of a fetch.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(m_server->RequestCount(kInfoPath), 1);
        QCOMPARE(m_server->RequestCount(QStringLiteral("/pictures/card.png")), 1);
        QVERIFY(!fetcher.IsFetching(QStringLiteral("CARD")));

        // Once it has ended, the card may be asked for again.
        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));
        QVERIFY(ended.wait(kWaitMs));
        // The second request in total: the name was released when the first fetch ended.
        QCOMPARE(m_server->RequestCount(kInfoPath), 2);
    }

    void hostileAnswersEndTheFetchWithALogLine_data()
    {
        QTest::addColumn<bool>("picture"); // the picture host misbehaves, else the card API
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason"); // in the warning line, after the asset name
        QTest::addColumn<int>("deadlineMs");

        // Only the hosts that never finish meet the deadline; every other case must end by its
        // own check long before it, also on a loaded machine under the sanitizers.
        constexpr int kShort = 3000;
        // Five minutes is far beyond the 20 seconds the test waits. A case that was ended by the
        // deadline and not by its own check would therefore fail.
        constexpr int kLong = 300000;

        for (const bool picture : {false, true}) {
            const char *what = picture ? "picture: " : "information: ";
            // The limits in bytes: 8 x 1024 x 1024 for a picture and 1024 x 1024 for the
            // information.
            const QString cap = picture ? QStringLiteral("8388608") : QStringLiteral("1048576");
            QTest::addRow("%sendless body", what)
                << picture << "endless" << (" not received: answer larger than " + cap) << kLong;
            // The announced 200 x 1024 x 1024 bytes are 209715200. The log line names the
            // announcement, so the answer is turned down by its stated length.
            QTest::addRow("%s200 MB announced", what)
                << picture << "long" << QStringLiteral(" not received: answer of 209715200 bytes announced")
                << kLong;
            QTest::addRow("%ssilent host", what)
                << picture << "silent" << QStringLiteral(" not received: no complete answer within 3000 ms")
                << kShort;
            // A byte every 100 ms never leaves the connection idle for 3 seconds. This row
            // therefore needs a deadline for the complete answer and not one for silence.
            QTest::addRow("%sone byte every 100 ms", what)
                << picture << "drip" << QStringLiteral(" not received: no complete answer within 3000 ms")
                << kShort;
        }
        // 400000 brackets opened and closed make about 800 kB, which is under the 1048576 bytes
        // allowed. The text is well formed too, so the depth alone must be the reason to refuse
        // it.
        QTest::newRow("information: deeply nested")
            << false << "nested" << QStringLiteral(" is no card record") << kLong;
        // 46000 x 46000 is 2116 million pixels, more than 8 GB at four bytes each, so the picture
        // must be refused by its claimed size.
        QTest::newRow("picture: PNG claiming 46000 x 46000")
            << true << "png" << QStringLiteral(" refused: picture of 46000 x 46000 pixels") << kLong;
        QTest::newRow("picture: JPEG claiming 65000 x 65000")
            << true << "jpeg" << QStringLiteral(" refused: picture of 65000 x 65000 pixels") << kLong;
    }

    void hostileAnswersEndTheFetchWithALogLine()
    {
        QFETCH(bool, picture);
        QFETCH(QString, how);
        QFETCH(QString, reason);
        QFETCH(int, deadlineMs);
        const QString path = picture ? QStringLiteral("/pictures/card.png") : kInfoPath;
        // The picture is requested after a good information answer, so those rows need one first.
        if (picture)
            m_server->SetAnswer(kInfoPath, 200, cardAnswer(7, m_server->UrlOf(path)));
        if (how == QLatin1String("endless"))
            m_server->SetEndless(
                path, picture ? m_picture : QByteArray("{\"error\": null, \"params\": {\"name\": \""));
        else if (how == QLatin1String("long"))
            m_server->SetLong(path, 200 * 1024 * 1024, picture ? m_picture : QByteArray("{\"error\": null"));
        else if (how == QLatin1String("silent"))
            m_server->SetSilent(path);
        else if (how == QLatin1String("drip"))
            m_server->SetDrip(path,
                              picture ? m_picture
                                      : cardAnswer(7, m_server->UrlOf(QStringLiteral("/pictures/card.png"))),
                              100);
        else if (how == QLatin1String("nested"))
            m_server->SetAnswer(path, 200,
                                "{\"error\": null, \"params\": {\"id\": 7, \"x\": " + QByteArray(400000, '[')
                                    + QByteArray(400000, ']') + "}}");
        else if (how == QLatin1String("png"))
            m_server->SetAnswer(path, 200, vlywallet::testing::PictureClaiming("PNG", QSize(46000, 46000)),
                                "image/png");
        else if (how == QLatin1String("jpeg"))
            m_server->SetAnswer(path, 200, vlywallet::testing::PictureClaiming("JPG", QSize(65000, 65000)),
                                "image/jpeg");

        NfcDataFetcher fetcher;
        // Set before the fetch starts, as the request made by GetAssetInfo() has to be under this
        // deadline.
        fetcher.SetRequestDeadline(std::chrono::milliseconds(deadlineMs));
        QSignalSpy updated(&fetcher, &NfcDataFetcher::AssetInfoAndImageUpdated);
        QSignalSpy ended(&fetcher, &NfcDataFetcher::FetchEnded);

        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));

        // FetchEnded also comes after a failure. Without it the name would stay marked as being
        // fetched and the card could not be asked for again.
        QVERIFY(ended.wait(kWaitMs));
        QCOMPARE(ended.at(0).at(0).toString(), QStringLiteral("CARD"));
        QCOMPARE(updated.count(), 0);
        QVERIFY(storedColumn(dbFile(), QStringLiteral("picture"), QStringLiteral("CARD")).isNull());
        const QString what
            = picture ? QStringLiteral("Card picture of CARD") : QStringLiteral("Card information of CARD");
        // One line for one failure. When the count is wrong, the whole log is printed to show what
        // came instead.
        QVERIFY2(m_log->count(QStringLiteral("WARN"), what + reason) == 1,
                 qPrintable(m_log->lines().join(QString())));
        // The endless and the dripping host never finish by themselves, so giving up has to end
        // the reply as well as ignore it.
        QCOMPARE(openReplies(fetcher.findChild<QNetworkAccessManager *>()), 0);
    }

    void fetchesInFlightAreBounded()
    {
        NfcDataFetcher fetcher;
        // Long enough for every request to reach the silent host before it is given up.
        fetcher.SetRequestDeadline(std::chrono::milliseconds(3000));
        auto *manager = fetcher.findChild<QNetworkAccessManager *>();
        QSignalSpy ended(&fetcher, &NfcDataFetcher::FetchEnded);
        // Has to be larger than the limit of the fetcher, or nothing would be queued and the test
        // would show nothing.
        constexpr int kCards = 10;
        for (int i = 0; i < kCards; ++i)
            m_server->SetSilent(QStringLiteral("/api/theplayers/byAsset/S%1").arg(i));
        // How many requests were open in the wallet whenever the host saw a new one.
        int mostOpen = 0;
        // The fetcher is the context object of this connection. The server outlives the test while
        // the lambda refers to its local variables, so the connection has to end with the fetcher.
        connect(m_server.get(), &CardApiTestServer::RequestReceived, &fetcher,
                [&] { mostOpen = std::max(mostOpen, openReplies(manager)); });

        // Thirty calls for ten names: the repeats must add nothing, neither for a card that is in
        // flight nor for one that is still queued.
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < kCards; ++i)
                fetcher.GetAssetInfo(asset(QStringLiteral("S%1").arg(i)));
        }
        // Checked before the event loop runs again, so no fetch has ended yet and the two counts
        // add up to ten.
        QCOMPARE(fetcher.FetchesInFlight(), NfcDataFetcher::kMaxFetchesInFlight);
        QCOMPARE(fetcher.FetchesQueued(), kCards - NfcDataFetcher::kMaxFetchesInFlight);

        // Silent hosts end by the deadline, in rounds. Even one at a time, ten rounds of 3000 ms
        // take 30 seconds, within the 60 allowed here.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), kCards, 3 * kWaitMs);
        // One request for each card: a queued fetch is started once, and a failed one is not tried
        // again by itself.
        QCOMPARE(m_server->RequestedPaths().size(), kCards);
        QVERIFY2(mostOpen <= NfcDataFetcher::kMaxFetchesInFlight, qPrintable(QString::number(mostOpen)));
        QCOMPARE(fetcher.FetchesInFlight(), 0);
        QCOMPARE(m_log->count(QStringLiteral("WARN"), QStringLiteral("no complete answer within 3000 ms")),
                 kCards);
    }

    void aFetcherWithRequestsOutIsDestroyedCleanly()
    {
        m_server->SetSilent(kInfoPath);
        auto fetcher = std::make_unique<NfcDataFetcher>();
        fetcher->GetAssetInfo(asset(QStringLiteral("CARD")));
        // Made after the call but in time, since the request reaches the server when the event
        // loop runs, inside the wait below.
        QSignalSpy received(m_server.get(), &CardApiTestServer::RequestReceived);
        QVERIFY(received.wait(kWaitMs));
        // The request has arrived and gets no answer, so the reply is surely open while the
        // fetcher is destroyed. Coming through this line without a crash is the main check.
        fetcher.reset();
        QCOMPARE(m_server->RequestCount(kInfoPath), 1);
    }

    void theDeadlineDefaultsToThirtySeconds()
    {
        NfcDataFetcher fetcher;
        // Longer than kWaitMs, so a test with a host that never answers has to set a shorter
        // deadline.
        QCOMPARE(fetcher.RequestDeadline(), std::chrono::milliseconds(30000));
    }

    void longAddressesAreCutInTheLog()
    {
        // 300000 characters keep the information answer below its limit of 1048576 bytes, so the
        // address is read and requested.
        const QString address
            = m_server->UrlOf(QStringLiteral("/pictures/")) + QString(300000, QLatin1Char('a'));
        m_server->SetAnswer(kInfoPath, 200, cardAnswer(7, address));
        NfcDataFetcher fetcher;
        QSignalSpy ended(&fetcher, &NfcDataFetcher::FetchEnded);

        fetcher.GetAssetInfo(asset(QStringLiteral("CARD")));

        QVERIFY(ended.wait(kWaitMs));
        // The picture was asked for and failed (404): both its lines name the address.
        QVERIFY(m_log->count(QStringLiteral("VERB"), QStringLiteral("Sent to ")) >= 2);
        QCOMPARE(m_log->count(QStringLiteral("WARN"), QStringLiteral("Card picture of CARD not received")),
                 1);
        int cut = 0;
        // The bound holds for the entire log and not just for the two lines known to name the
        // address. A failure prints the first 300 characters, so it does not flood the output
        // itself.
        for (const QString &line : m_log->lines()) {
            QVERIFY2(line.size() < 2500, qPrintable(line.left(300)));
            cut += line.contains(QLatin1String(" bytes)")) ? 1 : 0;
        }
        // At least one line must carry the mark of a cut with its byte count; short lines alone
        // could also mean that the address was not logged.
        QVERIFY(cut >= 1);
    }

private:
    // Counts the replies that still run. Replies are children of their manager and a finished one
    // may linger until it is deleted, so the number of children alone would be too high.
    static int openReplies(QNetworkAccessManager *manager)
    {
        int open = 0;
        for (QNetworkReply *reply : manager->findChildren<QNetworkReply *>())
            open += reply->isFinished() ? 0 : 1;
        return open;
    }

    // Through QSettings, whose per-process cache of the file then cannot go stale.
    void writeSettings(const QString &host)
    {
        QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("CardApi/Host"), host);
        // Writes the file now, so that status() can report a failed write and a fetcher made next
        // finds the new host.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    // Joins the folder and the name that initTestCase() put into the configuration, so the file
    // name must match the one set there.
    QString dbFile() const { return m_config.path + QStringLiteral("/vlywallet.db"); }

    // Declared first and so destroyed last: the folder is still there while the members below are
    // taken down.
    QTemporaryDir m_workdir;
    // Shared with the logger, which writes the lines that the tests count; init() empties it.
    std::shared_ptr<testlog::MemorySink> m_log;
    std::unique_ptr<CardApiTestServer> m_server;
    SqlDatabaseConfig m_config;
    QByteArray m_picture;
};

QTEST_GUILESS_MAIN(TestNfcDataFetcher)
#include "tst_nfcdatafetcher.moc"
