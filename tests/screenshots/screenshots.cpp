// Writes a PNG of every screen of the real interface into the folder given as the only
// argument. Run under a display (scripts/screenshots.sh uses Xvfb); pages are reached through
// the same navigation requests the pages themselves make.

#include "core/keygenerator.h"
#include "fixtures/qml/walletui.h"
#include "viewmodel/signalviewmodel.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace vlywallet;
using vlywallet::test::WalletUi;
using vlywallet::test::WalletUiOptions;
using ApplicationState = ViewModel::ApplicationViewModel::ApplicationState;

namespace {

// Card pictures are read and decoded on the image loader's thread.
bool anyImageLoading(const QQuickItem *item)
{
    // The status is read by property name and compared as a plain number, so no private Qt Quick
    // header is needed. A picture that failed to load has another status and does not hold up the
    // wait.
    constexpr int kImageLoading = 2; // Image.Loading
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == kImageLoading)
        return true;
    // Descends through the visual children rather than the QObject children, and stops at the
    // first item still loading. An item without children gives false here, which ends the
    // recursion.
    const auto children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), anyImageLoading);
}

// Takes the pictures of one running interface and moves it from page to page. It borrows the
// WalletUi, which therefore has to outlive it, and remembers a failure for the rest of its life,
// so a later good picture does not hide an earlier bad one.
class Shooter
{
public:
    Shooter(WalletUi &ui, QString folder)
        : m_ui(ui)
        , m_folder(std::move(folder))
    {
    }

    // Waits for pictures, lets the interface settle, then grabs and saves. The navigation calls
    // return without waiting, so this is where a pushed page gets its time to appear.
    void shoot(const QString &name)
    {
        // qWaitFor keeps processing events while it polls, which the loader's results need in
        // order to reach the items. After 30 seconds the shot is marked as failed but still taken,
        // so the folder shows what was on screen.
        if (!QTest::qWaitFor([this] { return !anyImageLoading(m_ui.window()->contentItem()); }, 30000)) {
            std::fprintf(stderr, "screenshots: %s: a picture was still loading\n", qPrintable(name));
            m_failed = true;
        }
        m_ui.settle();
        const QImage picture = m_ui.grab();
        const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
        // The null check comes first, so save() is tried only on a real picture. Either failure
        // prints the path and marks the run as failed, and the screens after it are still
        // attempted.
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "screenshots: could not write %s\n", qPrintable(path));
            m_failed = true;
            return;
        }
        std::printf("screenshots: %s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
    }
    void push(const QString &page)
    {
        // A page is named without folder or suffix: "AssetsPage" becomes
        // qrc:/qml/Pages/AssetsPage.qml. The outer QString turns the concatenation into one string
        // even where it is built as a QStringBuilder expression.
        Q_EMIT m_navigation.pushToStack(
            QString(QStringLiteral("qrc:/qml/Pages/") + page + QStringLiteral(".qml")));
    }
    void pop() { Q_EMIT m_navigation.popFromStack(); }
    void proceedToMain() { Q_EMIT m_navigation.proceedToMainState(); }
    // Looks up an object that is exposed to QML as a root context property. The result is null
    // when the name is unknown or the property does not hold a QObject.
    QObject *context(const char *name)
    {
        return m_ui.engine().rootContext()->contextProperty(QLatin1String(name)).value<QObject *>();
    }
    // QML warnings count as failure even if every PNG was written. They are read from the
    // interface at the time of the call, so ask after the last shot and while the WalletUi still
    // exists.
    bool failed() const { return m_failed || !m_ui.qmlWarnings().isEmpty(); }

private:
    WalletUi &m_ui;
    QString m_folder;
    ViewModel::SignalViewModel m_navigation;
    bool m_failed {false};
};

// Walks through the pages that need no open wallet. Pushes and pops have to balance, because each
// push lands on whatever page is on top at that moment.
void welcomeScreens(WalletUi &ui, Shooter &shooter)
{
    // Taken before the wait for the welcome state, since the splash has to be caught while the
    // application is still starting.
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
    // Two pops for the two pushes above, which brings the welcome page back before the import
    // branch starts.
    shooter.pop();
    shooter.pop();
    shooter.push(QStringLiteral("ImportWalletPage"));
    shooter.shoot(QStringLiteral("05-import"));
    shooter.push(QStringLiteral("ImportWalletMnemonicPhrasePage"));
    shooter.shoot(QStringLiteral("06-import-mnemonic"));
    // A single pop leaves ImportWalletPage on the stack as the base for the file and private key
    // pages that follow.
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
    // The return argument has to match the method's bool type or Qt does not make the call. The
    // value itself is not used, because the popup is what the picture is about.
    QMetaObject::invokeMethod(page, "saveWalletFile", Q_RETURN_ARG(bool, opened));
    shooter.shoot(QStringLiteral("09-error-popup"));
    shooter.pop();
    shooter.pop();
    shooter.push(QStringLiteral("OpenWallet"));
    shooter.shoot(QStringLiteral("10-open-wallet"));
}

// --- main screens: begin ---
// The open wallet's screens, against the local Electrum and card servers: a wallet with a few
// card pictures and transactions of every status. Needs the main-screen test world (link
// vly_main_world); main() calls mainScreens(folder) after the welcome screens.
} // namespace

#include "app/vlywallet.h"
#include "fixtures/electrum/eventloopwait.h"
#include "fixtures/mainscreens/mainworld.h"
#include "models/transactionsmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QAbstractItemModel>

namespace {

// Builds a row directly, without a transaction behind it. The time is moved back by days, the same
// number of hours and 754 seconds: daysAgo 4 gives 4 days, 4 hours, 12 minutes and 34 seconds ago.
// The amount is a QVariant because it can be a number or a text.
Data::Transaction shownRow(const QString &id, Data::Transaction::Status status, int daysAgo,
                           const QVariant &amount)
{
    Data::Transaction row;
    row.status = status;
    row.transactionId = id;
    row.amount = amount;
    row.to = QStringLiteral("fXq4nKp2ThVbR8mW3cZs7LdE9yGuA5jNoPwB1t");
    row.from = QStringLiteral("fgjTtgJARWYXTSVY8QCnVAo3V2swwo9tJm22ET");
    row.datetime = QDateTime::currentDateTime().addDays(-daysAgo).addSecs(-3600 * daysAgo - 754);
    return row;
}

// Callers test the result and leave out the step when it is null, so a missing item does not lead
// to a click on nothing.
QQuickItem *visibleItem(WalletUi &ui, const char *name)
{
    return ui.waitFor(QString::fromLatin1(name));
}

/// Writes the main screens; false when one could not be reached or a QML warning came up.
bool mainScreens(const QString &folder)
{
    using vlywallet::test::MainWorld;
    // Declared before the Shooter, which keeps a reference to this world's interface; locals are
    // destroyed in reverse order, so the world goes last.
    MainWorld world;
    world.addCoins(1250000000);
    world.addAsset({QStringLiteral("MESSI-2023-GOLD"), 3, 5, QColor(QStringLiteral("#d4a017"))});
    world.addAsset({QStringLiteral("PELE-1970-ICON"), 1, 3, QColor(QStringLiteral("#2e86de"))});
    world.addAsset({QStringLiteral("KANE-2022-RARE"), 7, 1, QColor(QStringLiteral("#c0392b"))});
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    world.addHistory(QStringLiteral("9f3c1a7be2d84c06a1f5e7b3c9d2a8e4f6b0c1d3e5f7a9b2c4d6e8f0a1b3c5d7"), 12,
                     now - 2 * 86400, 2.5, QStringLiteral("fXq4nKp2ThVbR8mW3cZs7LdE9yGuA5jNoPwB1t"));
    // The two empty values stand where the entry above has 12 and a time two days back. This is
    // the pending transaction that the period filter below has to let through.
    world.addHistory(QStringLiteral("4b8e2f6a1c9d3e7b5a0f2c4e6d8b1a3c5e7f9b0d2a4c6e8f1b3d5a7c9e0f2b4d"),
                     std::nullopt, std::nullopt, 0.75,
                     QStringLiteral("fXq4nKp2ThVbR8mW3cZs7LdE9yGuA5jNoPwB1t"));
    // The servers' content is set up before start(), and the wallet is opened only if start()
    // succeeded. Either failure ends the function before any main screen is attempted.
    if (!world.start() || !world.openWallet()) {
        std::fprintf(stderr, "screenshots: the wallet did not open: %s\n", qPrintable(world.failure()));
        return false;
    }
    WalletUi &ui = world.ui();
    // The same size as main() gives the welcome window, so both sets of pictures match.
    ui.window()->resize(1024, 768);
    // Without a window manager nothing activates the window, and Escape reaches a popup only
    // in the active window.
    ui.window()->requestActivate();
    Shooter shooter(ui, folder);
    // Nothing on a chain is denied; the list shows that status all the same.
    ui.wallet().transactionsModel()->addModelData(
        shownRow(QStringLiteral("c7d1e5f9a3b7c1d5e9f3a7b1c5d9e3f7a1b5c9d3e7f1a5b9c3d7e1f5a9b3c7d1"),
                 Data::Transaction::Status::Denied, 4, 1.2));
    // The amount is a text here, an asset name with a count, so the list shows that form next to
    // the plain numbers.
    ui.wallet().transactionsModel()->addModelData(
        shownRow(QStringLiteral("e2a6b0c4d8e2f6a0b4c8d2e6f0a4b8c2d6e0f4a8b2c6d0e4f8a2b6c0d4e8f2a6"),
                 Data::Transaction::Status::Confirmed, 6, QStringLiteral("KANE-2022-RARE : 2")));
    // Every period, so the pending transaction (no block time yet) is listed too.
    ui.wallet().transactionsViewModel()->setFilterPeriodIndex(0);
    // Let the card pictures arrive.
    for (const char *name : {"MESSI-2023-GOLD", "PELE-1970-ICON", "KANE-2022-RARE"}) {
        const QString path = QStringLiteral("/pictures/") + QLatin1String(name) + QStringLiteral(".png");
        // A request count above zero shows that the picture was asked for, not that it is on
        // screen; shoot() waits for the loading itself. The spin ends after 15 seconds at the
        // latest for each name, and the run then goes on.
        testing::SpinUntil([&] { return world.cards().RequestCount(path) > 0; }, 15000);
    }
    world.settleSync();

    shooter.shoot(QStringLiteral("11-main-menu"));
    shooter.push(QStringLiteral("AssetsPage"));
    shooter.shoot(QStringLiteral("12-assets"));
    shooter.pop();
    shooter.push(QStringLiteral("TransactionsPage"));
    shooter.shoot(QStringLiteral("13-transactions"));
    if (QQuickItem *filter = visibleItem(ui, "filterButton")) {
        ui.click(filter);
        shooter.shoot(QStringLiteral("14-transactions-filter-popup"));
        // The popup has to be closed before the search button is clicked, and settle() gives it
        // time to go.
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        ui.settle();
    }
    if (QQuickItem *search = visibleItem(ui, "searchButton")) {
        ui.click(search);
        // The transaction id of the first history entry begins with these two characters.
        vlywallet::test::typeKeys(ui.window(), QStringLiteral("9f"));
        shooter.shoot(QStringLiteral("15-transactions-search"));
    }
    shooter.pop();
    shooter.push(QStringLiteral("ReceivePage"));
    shooter.shoot(QStringLiteral("16-receive"));
    shooter.pop();
    shooter.push(QStringLiteral("PrivateKeyPage"));
    shooter.shoot(QStringLiteral("17-private-key"));
    if (QQuickItem *save = visibleItem(ui, "saveLocalCopyButton")) {
        ui.click(save);
        shooter.shoot(QStringLiteral("18-save-popup"));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        ui.settle();
    }
    shooter.pop();

    shooter.push(QStringLiteral("SendPage"));
    if (QQuickItem *address = visibleItem(ui, "coinsAddressField")) {
        // Key events sent to the window go to the item with active focus, so the field must have
        // it before typing starts.
        address->forceActiveFocus();
        vlywallet::test::typeKeys(ui.window(), world.destination());
    }
    if (QQuickItem *amount = visibleItem(ui, "coinsAmountField")) {
        amount->forceActiveFocus();
        vlywallet::test::typeKeys(ui.window(), QStringLiteral("1.5"));
    }
    shooter.shoot(QStringLiteral("19-send-coins"));
    if (QQuickItem *send = visibleItem(ui, "sendButton"))
        ui.click(send);
    ui.waitFor(QStringLiteral("successPopupText"), 30000);
    shooter.shoot(QStringLiteral("20-send-success-popup"));
    if (QQuickItem *ok = visibleItem(ui, "successPopupOkButton"))
        ui.click(ok);

    ui.settle();
    if (QQuickItem *tab = visibleItem(ui, "assetsTabButton"))
        ui.click(tab);
    // The chooser belongs to the tab that was just clicked, so the interface settles before it is
    // looked up.
    ui.settle();
    if (QQuickItem *chooser = visibleItem(ui, "assetsChooser"))
        ui.click(chooser);
    ui.settle();
    // Two of one asset and one of another, chosen as the user would.
    QAbstractItemModel *selection = ui.wallet().sendViewModel()->assetsSelectionModel();
    // Looks the role number up by its QML name. If the name were missing, key() would return 0,
    // which is Qt::DisplayRole, and the writes below would go to the wrong role.
    const int countRole = selection->roleNames().key("selectedCount");
    // Rows are addressed by position, so which asset gets the 2 depends on the order of the list.
    selection->setData(selection->index(0, 0), 2, countRole);
    selection->setData(selection->index(1, 0), 1, countRole);
    shooter.shoot(QStringLiteral("21-send-assets-popup"));
    if (QQuickItem *save = visibleItem(ui, "saveAssetsButton"))
        ui.click(save);
    shooter.shoot(QStringLiteral("22-send-assets-selected"));
    // A send the server refuses.
    world.electrum().SetError(QStringLiteral("blockchain.transaction.broadcast"), -26,
                              QStringLiteral("bad-txns-inputs-missingorspent"));
    if (QQuickItem *address = visibleItem(ui, "assetsAddressField")) {
        address->forceActiveFocus();
        vlywallet::test::typeKeys(ui.window(), world.destination());
    }
    // The server error must already be set at this point, because this click starts the send it is
    // meant to refuse.
    if (QQuickItem *send = visibleItem(ui, "sendButton"))
        ui.click(send);
    // The refusal is awaited under the same item name as the success above, so renaming that item
    // affects both shots.
    ui.waitFor(QStringLiteral("successPopupText"), 30000);
    shooter.shoot(QStringLiteral("23-send-failure-popup"));

    // Warnings alone make failed() true, so they are printed here to show the reason in the log.
    for (const QString &warning : ui.qmlWarnings())
        std::fprintf(stderr, "screenshots: QML warning: %s\n", qPrintable(warning));
    return !shooter.failed();
}
// --- main screens: end ---

} // namespace

// Returns 0 when all went well, 1 when a screen or a QML check failed and 2 for wrong arguments.
int main(int argc, char *argv[])
{
    // Built before the arguments are counted, because QGuiApplication removes the options it
    // knows, such as -platform, from argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vly_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too and accepts an existing one. If it fails, shoot() reports
    // each picture it cannot write.
    QDir().mkpath(folder);
    bool failed = false;
    {
        // The inner block destroys this interface before mainScreens() builds its own, so the two
        // do not exist at the same time. The result and the warnings must be read inside it.
        WalletUi ui;
        ui.window()->resize(1024, 768);
        Shooter shooter(ui, folder);
        welcomeScreens(ui, shooter);
        failed = shooter.failed();
        for (const QString &warning : ui.qmlWarnings()) {
            std::fprintf(stderr, "screenshots: QML warning: %s\n", qPrintable(warning));
        }
    }
    // mainScreens() stands on the left so that it runs even after the welcome screens failed; the
    // other way round, || would skip it.
    failed = !mainScreens(folder) || failed;
    return failed ? 1 : 0;
}
