// Writes a PNG of every screen of the real interface into the folder given as the only
// argument. Run under a display (scripts/screenshots.sh uses Xvfb); pages are reached through
// the same navigation requests the pages themselves make.

#include "core/keygenerator.h"
#include "qml/walletui.h"
#include "viewmodel/signalviewmodel.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

using namespace vlywallet;
using vlywallet::test::WalletUi;
using vlywallet::test::WalletUiOptions;
using ApplicationState = ViewModel::ApplicationViewModel::ApplicationState;

namespace {

class Shooter
{
public:
    Shooter(WalletUi &ui, QString folder)
        : m_ui(ui)
        , m_folder(std::move(folder))
    {
    }

    void shoot(const QString &name)
    {
        m_ui.settle(900);
        const QImage picture = m_ui.grab();
        const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "screenshots: could not write %s\n", qPrintable(path));
            m_failed = true;
            return;
        }
        std::printf("screenshots: %s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
    }
    void push(const QString &page)
    {
        Q_EMIT m_navigation.pushToStack(QString(QStringLiteral("qrc:/qml/Pages/") + page + QStringLiteral(".qml")));
    }
    void pop() { Q_EMIT m_navigation.popFromStack(); }
    void proceedToMain() { Q_EMIT m_navigation.proceedToMainState(); }
    QObject *context(const char *name)
    {
        return m_ui.engine().rootContext()->contextProperty(QLatin1String(name)).value<QObject *>();
    }
    bool failed() const { return m_failed || !m_ui.qmlWarnings().isEmpty(); }

private:
    WalletUi &m_ui;
    QString m_folder;
    ViewModel::SignalViewModel m_navigation;
    bool m_failed{false};
};

void welcomeScreens(WalletUi &ui, Shooter &shooter)
{
    shooter.shoot(QStringLiteral("01-splash"));
    if (!ui.waitForState(ApplicationState::ApplicationStateWelcome)) {
        std::fprintf(stderr, "screenshots: the welcome view did not show\n");
        return;
    }
    shooter.shoot(QStringLiteral("02-welcome"));
    shooter.push(QStringLiteral("CreateNewWalletPage"));
    shooter.shoot(QStringLiteral("03-create"));
    shooter.push(QStringLiteral("CreateNewWalletRewriteMnemonicPage"));
    shooter.shoot(QStringLiteral("04-rewrite"));
    shooter.pop();
    shooter.pop();
    shooter.push(QStringLiteral("ImportWalletPage"));
    shooter.shoot(QStringLiteral("05-import"));
    shooter.push(QStringLiteral("ImportWalletMnemonicPhrasePage"));
    shooter.shoot(QStringLiteral("06-import-mnemonic"));
    shooter.pop();
    shooter.push(QStringLiteral("ImportWalletFilePage"));
    shooter.shoot(QStringLiteral("07-import-file"));
    shooter.pop();
    shooter.push(QStringLiteral("ImportWalletPrivateKey"));
    shooter.shoot(QStringLiteral("08-import-private-key"));
    // A refused key opens the page's failure popup.
    QObject *page = shooter.context("importFromPkPage");
    page->setProperty("privateKey", QStringLiteral("not a key"));
    bool opened = false;
    QMetaObject::invokeMethod(page, "saveWalletFile", Q_RETURN_ARG(bool, opened));
    shooter.shoot(QStringLiteral("09-error-popup"));
    shooter.pop();
    shooter.pop();
    shooter.push(QStringLiteral("OpenWallet"));
    shooter.shoot(QStringLiteral("10-open-wallet"));
}

// --- main screens: begin ---
// --- main screens: end ---

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vly_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool failed = false;
    {
        WalletUi ui;
        ui.window()->resize(1024, 768);
        Shooter shooter(ui, folder);
        welcomeScreens(ui, shooter);
        failed = shooter.failed();
        for (const QString &warning : ui.qmlWarnings()) {
            std::fprintf(stderr, "screenshots: QML warning: %s\n", qPrintable(warning));
        }
    }
    return failed ? 1 : 0;
}
