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

#include <memory>

namespace {

// The QML types are registered while the GUI application is being built.
using vlywallet::registerQmlTypes;
Q_COREAPP_STARTUP_FUNCTION(registerQmlTypes)

// One line when the window has drawn its first frame: how long start-up took, for support.
void logFirstFrame(QQmlApplicationEngine &engine)
{
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window == nullptr) {
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection] {
        QObject::disconnect(*connection);
        LOGI << "First frame shown";
    });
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
    vlywallet::initSentry();
    const int exitCode = runApplication(argc, argv);
    sentry_close();
    return exitCode;
}
