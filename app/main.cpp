#include "app/apppalette.h"
#include "app/configureengine.h"
#include "app/databaseinit.h"
#include "app/initsentry.h"
#include "app/quitonsignal.h"
#include "app/registerqmltypes.h"
#include "app/setlocale.h"
#include "app/vlywallet.h"
#include "common/log/log.h"
#include "common/log/setuplogger.h"
#include "crashreport/crashreporter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSharedPointer>
#include <QThreadPool>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The QML types are registered while the GUI application is being built.
using vlywallet::registerQmlTypes;
Q_COREAPP_STARTUP_FUNCTION(registerQmlTypes)

// One line when the window has drawn its first frame: how long start-up took, for support.
void logFirstFrame(QQmlApplicationEngine &engine)
{
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window == nullptr) {
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection] {
        QObject::disconnect(*connection);
        LOGI << "First frame shown";
    });
}

// Standard output may be a pipe whose reader is gone (`vlywallet | head`, a launcher that has
// quit): a log line must not end the wallet with SIGPIPE. A standard stream that was never open
// gets /dev/null, or the next file opened (the cache, the log) would take its number and receive
// what is meant for the console.
void makeStandardStreamsHarmless()
{
    ::signal(SIGPIPE, SIG_IGN);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below it are open.
        const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

int runApplication(int &argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    vlywallet::SelectSceneGraphBackend();
    vlywallet::SetAppPalette();
    vlywallet::SetLocale();
    vlywallet::SelectControlStyle();
    QCoreApplication::setOrganizationName(QStringLiteral("VLYWallet"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("Blockchain"));
    vlywallet::SetupLogger();
    vlywallet::DatabaseInit();
    vlywallet::QuitOnTerminationSignals();

    int exitCode = 0;
    {
        QQmlApplicationEngine engine;
        vlywallet::ConfigureEngine(engine);

        const QUrl mainUrl(QStringLiteral("qrc:/qml/main.qml"));
        QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreated, &app,
            [mainUrl](QObject *object, const QUrl &url) {
                if (object == nullptr || url != mainUrl) {
                    QCoreApplication::exit(-1);
                }
            },
            Qt::QueuedConnection);
        engine.load(mainUrl);
        logFirstFrame(engine);

        QSharedPointer<vlywallet::VlyWallet> wallet(new vlywallet::VlyWallet(&engine));
        exitCode = QGuiApplication::exec();
        // Nothing reads the termination signals' pipe any more.
        vlywallet::EndAtOnceOnTerminationSignals();

        // No pool task may outlive the objects it uses: the Electrum client has already failed
        // every waiting request when the loop ended, so this wait is short.
        QThreadPool::globalInstance()->waitForDone();
        wallet.reset();
    }
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    makeStandardStreamsHarmless();
    vlywallet::initSentry();
    const int exitCode = runApplication(argc, argv);
    sentry_close();
    return exitCode;
}
