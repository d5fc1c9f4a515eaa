// Quitting while pool tasks wait on a server that never answers: the event loop ends, the
// waiting requests fail at once, the pool drains quickly and no task outlives the objects. And
// a cache reset that failed leaves nothing behind that stops the process after main returns.

#include "app/vlywallet.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "core/pages/types/sendpage.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "fixtures/qml/walletui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

using namespace vlywallet;
using vlywallet::test::WalletUi;
using vlywallet::test::WalletUiOptions;
using vlywallet::testing::ElectrumReply;
using vlywallet::testing::ElectrumTestServer;

namespace {

// The test sets each of these methods to no reply, so a task that sends one of them stays blocked
// until quitting releases it.
const char *const kMethods[] = {
    "blockchain.scripthash.get_balance", "blockchain.scripthash.listunspent",
    "blockchain.scripthash.get_history", "blockchain.transaction.get",
    "blockchain.transaction.broadcast",  "blockchain.scripthash.subscribe",
    "blockchain.headers.subscribe",
};

// Opens a wallet through the private-key page, as its screen does.
bool openWallet(WalletUi &ui)
{
    if (!KeyGenerator::Instance().InitNew()) {
        return false;
    }
    QObject *page
        = ui.engine().rootContext()->contextProperty(QStringLiteral("importFromPkPage")).value<QObject *>();
    page->setProperty("privateKey",
                      QString::fromStdString(KeyGenerator::Instance().GetMultichainPrivateKey()));
    page->setProperty("password", QStringLiteral("long enough password"));
    bool opened = false;
    QMetaObject::invokeMethod(page, "saveWalletFile", Q_RETURN_ARG(bool, opened));
    return opened;
}

// Set in the environment of this test run again as a child process: the child opens the
// interface, resets a cache that cannot be written, quits and ends as the program does.
const char kFailedResetChild[] = "VLY_SHUTDOWN_FAILED_RESET_CHILD";

int runFailedResetChild()
{
    int exitCode = 1;
    {
        WalletUi ui;
        // A folder in the cache file's place: it can be neither removed nor opened as SQLite.
        const QString cache = ui.dataFolder() + QStringLiteral("/vlywallet.db");
        QFile::remove(cache);
        QFile::remove(cache + QStringLiteral("-wal"));
        QFile::remove(cache + QStringLiteral("-shm"));
        if (!QDir().mkpath(cache + QStringLiteral("/taken"))) {
            return 2;
        }
        ui.wallet().reinitDatabase();
        QTimer::singleShot(0, ui.window(), [&ui] { ui.window()->close(); });
        exitCode = QGuiApplication::exec();
        ui.shutdown();
        // The warnings themselves are in the output already: the collecting handler passes
        // them on.
        QTextStream(stdout) << "child QML warnings: " << ui.takeQmlWarnings().size() << '\n';
    }
    QTextStream(stdout) << "child reached the end of main\n";
    return exitCode;
}

} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quittingEndsWaitingTasksAtOnce_data()
    {
        QTest::addColumn<bool>("withSend");
        QTest::newRow("state monitor waiting") << false;
        QTest::newRow("a send waiting too") << true;
    }
    void quittingEndsWaitingTasksAtOnce()
    {
        QFETCH(bool, withSend);
        ElectrumTestServer server;
        QVERIFY(server.Listen());
        for (const char *method : kMethods) {
            server.SetReply(QLatin1String(method), ElectrumReply::None());
        }
        WalletUiOptions options;
        options.electrumPort = server.Port();
        WalletUi ui(options);
        QVERIFY(openWallet(ui));
        StateMonitoring *monitor = ui.wallet().stateMonitoring();
        QTRY_VERIFY_WITH_TIMEOUT(monitor->runningSteps() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !server.ReceivedRequests(QStringLiteral("blockchain.scripthash.get_balance")).isEmpty(), 10000);

        QSignalSpy sendErrors(ui.wallet().sendPage(), &SendPage::sendError);
        if (withSend) {
            ui.wallet().sendPage()->setCoinsSendAddress(
                QString::fromStdString(KeyGenerator::Instance().GetAddress()));
            ui.wallet().sendPage()->setCoinsAmount(QStringLiteral("1"));
            ui.wallet().sendPage()->sendVly();
            QTRY_VERIFY_WITH_TIMEOUT(
                !server.ReceivedRequests(QStringLiteral("blockchain.scripthash.listunspent")).isEmpty(),
                10000);
        }

        QTimer::singleShot(50, ui.window(), [&ui] { ui.window()->close(); });
        QElapsedTimer quitting;
        quitting.start();
        const int exitCode = QGuiApplication::exec();
        QCOMPARE(exitCode, 0);
        QThreadPool::globalInstance()->waitForDone();
        const qint64 ended = quitting.elapsed();
        QCOMPARE(monitor->runningSteps(), 0);
        // A hang would last the request deadline (300 s); a second is already generous here.
        QVERIFY2(ended < 1000, qPrintable(QString::number(ended)));
        ui.shutdown();
        if (withSend) {
            QCoreApplication::sendPostedEvents();
            QCOMPARE(sendErrors.count(), 1);
        }
        VLY_VERIFY_NO_QML_WARNINGS(ui);
    }

    void aFailedCacheResetLeavesNothingToAbortAtExit()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kFailedResetChild), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForStarted(30000));
        QVERIFY(child.waitForFinished(300000));
        const QByteArray output = child.readAll();
        QVERIFY2(output.contains("child reached the end of main"), output.right(4000).constData());
        QVERIFY2(output.contains("child QML warnings: 0\n"), output.right(4000).constData());
        // An abort after main (the thread's cache connection outliving the application) is a
        // crash exit with SIGABRT.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.right(4000).constData());
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(output.contains("Database open failed"));
    }
};

// A GUI application, as the program runs; in the child's environment, the child's run instead.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kFailedResetChild)) {
        return runFailedResetChild();
    }
    TestShutdown test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shutdown.moc"
