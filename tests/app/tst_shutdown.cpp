// Quitting while pool tasks wait on a server that never answers: the event loop ends, the
// waiting requests fail at once, the pool drains quickly and no task outlives the objects.

#include "app/vlywallet.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "core/pages/types/sendpage.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "qml/walletui.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

using namespace vlywallet;
using vlywallet::testing::ElectrumReply;
using vlywallet::testing::ElectrumTestServer;
using vlywallet::test::WalletUi;
using vlywallet::test::WalletUiOptions;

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
    QObject *page = ui.engine().rootContext()->contextProperty(QStringLiteral("importFromPkPage")).value<QObject *>();
    page->setProperty("privateKey", QString::fromStdString(KeyGenerator::Instance().GetMultichainPrivateKey()));
    page->setProperty("password", QStringLiteral("long enough password"));
    bool opened = false;
    // The method is called by name, so a failed call leaves opened at false and shows up as a
    // wallet that did not open.
    QMetaObject::invokeMethod(page, "saveWalletFile", Q_RETURN_ARG(bool, opened));
    return opened;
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
        // Both waits come before the quit: a step must be running and its balance request must
        // have reached the server, or the test could pass with nothing blocked.
        QTRY_VERIFY_WITH_TIMEOUT(!server.ReceivedRequests(QStringLiteral("blockchain.scripthash.get_balance")).isEmpty(), 10000);

        // The spy is attached before sendVly so that an early error is counted too.
        QSignalSpy sendErrors(ui.wallet().sendPage(), &SendPage::sendError);
        if (withSend) {
            ui.wallet().sendPage()->setCoinsSendAddress(QString::fromStdString(KeyGenerator::Instance().GetAddress()));
            ui.wallet().sendPage()->setCoinsAmount(QStringLiteral("1"));
            ui.wallet().sendPage()->sendVly();
            QTRY_VERIFY_WITH_TIMEOUT(!server.ReceivedRequests(QStringLiteral("blockchain.scripthash.listunspent")).isEmpty(), 10000);
        }

        // The timer can fire only once exec() below runs the loop, so the window closes from
        // inside it. Its 50 ms count towards the measured time.
        QTimer::singleShot(50, ui.window(), [&ui] { ui.window()->close(); });
        QElapsedTimer quitting;
        quitting.start();
        const int exitCode = QGuiApplication::exec();
        QCOMPARE(exitCode, 0);
        // Waits without a limit for the pool to empty, so the elapsed time includes the drain and
        // the step count read next is final.
        QThreadPool::globalInstance()->waitForDone();
        const qint64 ended = quitting.elapsed();
        QCOMPARE(monitor->runningSteps(), 0);
        // A hang would last the request deadline (300 s); a second is already generous here.
        QVERIFY2(ended < 1000, qPrintable(QString::number(ended)));
        ui.shutdown();
        if (withSend) {
            // The event loop has ended, so an error queued from a pool thread reaches the spy only
            // if posted events are delivered by hand. One send must report exactly one error.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(sendErrors.count(), 1);
        }
    }
};

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
