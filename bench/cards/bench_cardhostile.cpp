// What a hostile card API or picture host costs the wallet: peak memory of the process (VmHWM)
// and the longest stall of the main thread (gaps of a 1 ms timer) while the card fetcher deals
// with it. Each case runs in a child process of its own, so that its peak is its own; the local
// card server runs on a thread of that process and holds little (it streams as the client reads).
//
//   bench_cardhostile                 every case
//   bench_cardhostile --case NAME     one of: png, jpeg, endless, body200mb, slowloris, silent

#include "benchsupport.h"
#include "core/cards/nfcdatafetcher.h"
#include "core/database/sqldatabase.h"
#include "core/database/vlywalletdatabase.h"
#include "fixtures/cardapi/cardapitestserver.h"
#include "fixtures/cardapi/picturepng.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vlywallet;
using core::database::VlyWalletDatabase;
using testing::CardApiTestServer;
using testing::TestCertificate;

namespace {

const QString kPicturePath = QStringLiteral("/pictures/card.png");

Structs::Asset card(const QString &name)
{
    return Structs::Asset(1, name, QStringLiteral("sender"), QStringLiteral("issue"),
                          QDateTime::fromSecsSinceEpoch(1700000000), QImage());
}

/// The card server on a thread of its own, configured through `Do`.
class ServerThread
{
public:
    ServerThread()
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        Do([this] {
            m_server = new CardApiTestServer();
            m_server->Listen();
        });
    }
    ~ServerThread()
    {
        Do([this] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
    }
    void Do(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_anchor, work, Qt::BlockingQueuedConnection);
    }
    CardApiTestServer *server() { return m_server; }

private:
    QThread m_thread;
    QObject m_anchor;
    CardApiTestServer *m_server {nullptr};
};

int runCase(const QString &name)
{
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    TestCertificate::Shared().TrustInThisProcess();
    ServerThread thread;
    CardApiTestServer *server = thread.server();
    {
        QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("CardApi/Host"), server->HostAndPort());
    }
    core::database::SqlDatabaseConfig config;
    config.SetDatabasePath(folder.path());
    config.name = QStringLiteral("vlywallet.db");
    VlyWalletDatabase::CreateDatabase(config);

    const bool silent = name == QLatin1String("silent");
    const int cards = silent ? 1000 : 1;
    QList<Structs::Asset> assets;
    for (int i = 0; i < cards; ++i)
        assets << card(QStringLiteral("CARD%1").arg(i));
    VlyWalletDatabase::UpdateAssets(assets);

    const QString pictureUrl = server->UrlOf(kPicturePath);
    const QByteArray answer
        = QStringLiteral(R"({"error": null, "params": {"id": 7, "cardId": {"big_url": "%1"}}})")
              .arg(pictureUrl)
              .toUtf8();
    QByteArray oldCache; // a picture as an older cache may hold it, decoded as the assets page would
    thread.Do([&] {
        for (int i = 0; i < cards; ++i) {
            const QString path = QStringLiteral("/api/theplayers/byAsset/CARD%1").arg(i);
            if (silent)
                server->SetSilent(path);
            else
                server->SetAnswer(path, 200, answer);
        }
        if (name == QLatin1String("png") || name == QLatin1String("jpeg")) {
            oldCache = name == QLatin1String("png") ? testing::PictureClaiming("PNG", QSize(46000, 46000))
                                                    : testing::PictureClaiming("JPG", QSize(65000, 65000));
            server->SetAnswer(kPicturePath, 200, oldCache, "image/png");
        } else if (name == QLatin1String("endless")) {
            server->SetEndless(kPicturePath);
        } else if (name == QLatin1String("body200mb")) {
            server->SetEndless(kPicturePath, QByteArray(), 200 * 1024 * 1024);
        } else if (name == QLatin1String("slowloris")) {
            server->SetDrip(kPicturePath, QByteArray(100, 'x'), 5000);
        }
    });

    bench::StallMeter stalls;
    NfcDataFetcher fetcher;
    QSignalSpy ended(&fetcher, &NfcDataFetcher::FetchEnded);
    QElapsedTimer clock;
    clock.start();
    if (silent) {
        // An assets pass every 200 ms, each asking for every card without a picture.
        qint64 afterFirst = 0;
        for (int pass = 0; pass < 30; ++pass) {
            for (const Structs::Asset &asset : assets)
                fetcher.GetAssetInfo(asset);
            QElapsedTimer wait;
            wait.start();
            while (wait.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (pass == 0)
                afterFirst = bench::ProcStatusKb("VmRSS");
        }
        const qint64 afterLast = bench::ProcStatusKb("VmRSS");
        std::printf("%-10s 1000 cards, 30 passes: %d in flight, %d queued; resident %.1f MB after pass 1, "
                    "%.1f MB after "
                    "pass 30 (%+.2f MB a pass); peak %.1f MB; longest main-thread stall %.1f ms\n",
                    qPrintable(name), fetcher.FetchesInFlight(), fetcher.FetchesQueued(), afterFirst / 1024.0,
                    afterLast / 1024.0, (afterLast - afterFirst) / 1024.0 / 29,
                    bench::ProcStatusKb("VmHWM") / 1024.0, stalls.LongestMs());
        return 0;
    }
    fetcher.GetAssetInfo(assets.first());
    ended.wait(90000);
    const double fetchMs = double(clock.nsecsElapsed()) / 1e6;
    double decodeMs = -1;
    if (!oldCache.isEmpty()) {
        // Written past the check, as an older cache holds it; then read as the assets page does.
        {
            QSqlDatabase database
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            database.setDatabaseName(folder.path() + QStringLiteral("/vlywallet.db"));
            database.open();
            QSqlQuery query(database);
            query.prepare(QStringLiteral("UPDATE assets SET picture = ? WHERE name = 'CARD0'"));
            query.addBindValue(oldCache);
            query.exec();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        QElapsedTimer decode;
        decode.start();
        QImage image;
        VlyWalletDatabase::GetAssetImageByName(QStringLiteral("CARD0"), image, QSize(90, 140));
        decodeMs = double(decode.nsecsElapsed()) / 1e6;
    }
    QCoreApplication::processEvents();
    std::printf("%-10s fetch ended after %.0f ms (%s); %s peak %.1f MB; longest main-thread stall %.1f ms\n",
                qPrintable(name), fetchMs, ended.isEmpty() ? "not ended" : "ended",
                decodeMs < 0 ? ""
                             : qPrintable(QStringLiteral("old-cache read %1 ms;").arg(decodeMs, 0, 'f', 1)),
                bench::ProcStatusKb("VmHWM") / 1024.0, std::max(stalls.LongestMs(), decodeMs));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int at = arguments.indexOf(QStringLiteral("--case"));
    if (at >= 0 && at + 1 < arguments.size())
        return runCase(arguments.at(at + 1));
    for (const char *name : {"png", "jpeg", "endless", "body200mb", "slowloris", "silent"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(app.applicationFilePath(), {QStringLiteral("--case"), QString::fromLatin1(name)});
        child.waitForFinished(180000);
        std::fputs(child.readAllStandardOutput().constData(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
