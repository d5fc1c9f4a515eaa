// The open wallet's screens, driven through the program's own QML against the local Electrum
// server and the local card server: status panel, wallet menu, assets with their card pictures,
// the filtered transaction list, the receive address with its QR code and the private key.

#include "app/qzxing.h"
#include "app/vlywallet.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "fixtures/electrum/eventloopwait.h"
#include "fixtures/mainscreens/mainworld.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/statusviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QColor>
#include <QDirIterator>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

using namespace vlywallet;
using namespace vlywallet::test;
using Status = Data::Transaction::Status;

namespace {

// The first three colours are compared exactly, against the status dot and the badge frames: green
// for Connected and Confirmed, yellow for Reconnect and Pending, red for Disconnected and Denied.
const QColor kGreen(QStringLiteral("#01FFA4"));
const QColor kYellow(QStringLiteral("#E8FF27"));
const QColor kRed(QStringLiteral("#E61826"));
// The picture colours are compared through sameColour with a tolerance, so they have to lie
// further apart than that in at least one channel; otherwise one card's picture could pass for
// another's.
const QColor kRedPicture(QStringLiteral("#c0392b"));
const QColor kBluePicture(QStringLiteral("#2e86de"));
const QColor kGreenPicture(QStringLiteral("#27ae60"));

// Transaction ids of the chain's history and of the rows the test adds to the model itself
// (nothing on a chain is ever denied).
const QString kConfirmedOnChain = QStringLiteral("aa01c0ffee");
// The search tests depend on the letters in these ids: "be" in any case occurs in this one, in
// kDenied and in kUnknown, and nowhere else. A changed id must keep those matches.
const QString kPendingOnChain = QStringLiteral("ab02beef");
// Upper case here and lower case in the others lets the search for "bE" show that case is ignored
// on both sides.
const QString kDenied = QStringLiteral("DEADBEEF03");
const QString kUnknown = QStringLiteral("be04cafe");
// The only id holding "0d", which searchTextIsEmptyOnANewVisit types as "0D" to narrow the list to
// a single row.
const QString kConfirmedOld = QStringLiteral("f00d05");

// A null item or a missing property gives an invalid colour, which equals none of the constants,
// so a comparison fails in the test instead of crashing.
QColor colorOf(QQuickItem *item, const char *property = "color")
{
    return item != nullptr ? item->property(property).value<QColor>() : QColor();
}

// Gives null for a null view and also when the property holds something other than an item model;
// callers can chain it on a lookup that found nothing.
QAbstractItemModel *modelOf(QQuickItem *listView)
{
    return listView != nullptr ? listView->property("model").value<QAbstractItemModel *>() : nullptr;
}

/// One role of every row a list view shows, in its order.
QStringList column(QQuickItem *listView, const QByteArray &roleName)
{
    // Reads the model rather than the delegates, because a list view only creates delegates near
    // its visible part. The result therefore covers rows scrolled out of sight too.
    QStringList values;
    QAbstractItemModel *model = modelOf(listView);
    if (model == nullptr)
        return values;
    // roleNames() maps numbers to names, so the number is searched for by its value. An unknown
    // name gives -1, which is no role of the model.
    const int role = model->roleNames().key(roleName, -1);
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->index(row, 0).data(role).toString();
    return values;
}

/// The colour drawn at the centre of an item.
QColor pixelAtCentre(QQuickItem *item)
{
    // A 90 by 140 grab is sampled at 45, 70. An invalid colour reports a failed grab; it reads as
    // opaque black, so it matches neither a card picture nor the empty area.
    const QImage drawn = grabItem(item);
    return drawn.isNull() ? QColor() : drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
}

// Each channel may differ by up to 2: a red of 190 still matches 192, 189 does not. Alpha is left
// out of the comparison.
bool sameColour(const QColor &a, const QColor &b)
{
    // Scaling may blend the edge; the centre of a solid picture keeps its colour.
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

/// The first visible item below `root` of `className` whose text is `text`.
QQuickItem *visibleWithText(QQuickItem *root, const char *className, const QString &text)
{
    // isVisible() also takes the parents into account, so a hidden branch can be dropped whole.
    // This keeps entries of a closed drop-down list from being found and clicked.
    if (root == nullptr || !root->isVisible())
        return nullptr;
    // inherits() accepts derived classes as well, which matters because types defined in QML get
    // generated class names of their own. The class test keeps out other items that carry the same
    // text.
    if (root->inherits(className) && WalletUi::textOf(root) == text)
        return root;
    const auto children = root->childItems();
    // Depth first, in child order: the first match inside an earlier child wins over one in a
    // later child.
    for (QQuickItem *child : children) {
        if (QQuickItem *found = visibleWithText(child, className, text))
            return found;
    }
    return nullptr;
}

/// The icon file a badge or button shows (the image inside its icon label).
QString iconSourceBelow(QQuickItem *root)
{
    if (root == nullptr)
        return QString();
    // The image class is private to Qt Quick, so it is recognised by its name. A substring match
    // still works when QML adds a suffix to the class name.
    if (QString::fromLatin1(root->metaObject()->className()).contains(QLatin1String("IconImage")))
        return WalletUi::sourceOf(root);
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        // An empty source counts as not found and the search goes on with the next child. The
        // caller gets an empty string only when no image below the root has a source.
        const QString source = iconSourceBelow(child);
        if (!source.isEmpty())
            return source;
    }
    return QString();
}

// Collects full paths, so the sets of two folders can be joined without equal file names falling
// together. Only paths are held: two sets differ when a file was added or removed, not when
// contents changed.
QSet<QString> filesBelow(const QString &folder)
{
    QSet<QString> files;
    // Hidden files and all subfolders are included, so a file written under a dot name or deep in
    // a settings folder shows up as well.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

// Builds a model row from its id. Tests add the same id a second time and later still count five
// rows, so they depend on the model replacing the row with that id.
Data::Transaction row(const QString &id, Status status, int daysAgo)
{
    Data::Transaction transaction;
    transaction.status = status;
    transaction.transactionId = id;
    transaction.amount = 0.25;
    transaction.fee = 0.0;
    transaction.to = QStringLiteral("to-") + id;
    transaction.from = QStringLiteral("from-") + id;
    // The age decides the place in the newest-first list; ages of 2, 3 and 4 days put the added
    // rows behind the chain's row of one day ago.
    transaction.datetime = QDateTime::currentDateTime().addDays(-daysAgo);
    return transaction;
}

} // namespace

// All tests share one open wallet, which initTestCase opens once and cleanup brings back to the
// wallet menu after each test and each data row. Qt Test runs the slots in the order of
// declaration, and some depend on it. What a test changes in the balance, the status text or the
// added rows it puts back through a scope guard, while filter settings stay and are set anew by
// the next test that needs them.
class TestMainScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data, and runs it once for each row
    // defined there.
    void walletMenuOpensEveryPage_data();
    void walletMenuOpensEveryPage();
    void statusPanelShowsTheSynchronisedWallet();
    void statusDotColourFollowsTheText_data();
    void statusDotColourFollowsTheText();
    void balanceShowsAsPlainDecimals_data();
    void balanceShowsAsPlainDecimals();
    void balanceChangeOfOneUnitIsShown();

    void assetsPageListsNewestFirstWithCardPictures();
    // Has to stay behind assetsPageListsNewestFirstWithCardPictures: it gives CARDC a picture for
    // good, while that test expects CARDC to have none.
    void pictureArrivingWhileThePageIsOpenIsShown();

    void transactionRowsShowTheirStatusBadge();
    void transactionAmountsShowAsPlainDecimals_data();
    void transactionAmountsShowAsPlainDecimals();
    void searchNarrowsTheListAndItsButtonClearsIt();
    void filterPopupAppliesStatusAndPeriod();
    void filterPopupCancelChangesNothing();
    void searchTextIsEmptyOnANewVisit();

    void receivePageQrCodeAndCopyButtonGiveTheAddress();
    void privateKeyPageShowsTheKeyAndSavesNothing();

    // Declared last, so no other test has to run on the state left by a dropped connection and a
    // second synchronisation.
    void statusPanelFollowsTheServerGoingAwayAndBack();

private:
    QQuickItem *openTransactions();
    /// Gives the wallet a balance of `units` on the chain and waits until the wallet has it.
    bool setBalance(qint64 units);
    // The filter settings live in this view model and outlast the page. Tests therefore set status
    // and period before they open the page, whatever an earlier test chose.
    ViewModel::TransactionsViewModel *transactionsViewModel()
    {
        return m_world.ui().wallet().transactionsViewModel();
    }

    // QTEST_MAIN creates the application object before the test object, so the world is
    // constructed with an application already in place.
    MainWorld m_world;
};

void TestMainScreens::initTestCase()
{
    // The output carries the same 1250000000 units as the world's default confirmed balance: 12.5
    // coins at 10^8 units each.
    m_world.addCoins(1250000000);
    // Added oldest first, with three different quantities, while the page has to list newest
    // first. A list left in the order of arrival would give CARDA, CARDB, CARDC and fail.
    m_world.addAsset({QStringLiteral("CARDA"), 5, 3, kRedPicture});
    m_world.addAsset({QStringLiteral("CARDB"), 2, 2, kBluePicture});
    // The invalid colour means that the card server has no picture for this one, which gives the
    // assets page a row with an empty picture area.
    m_world.addAsset({QStringLiteral("CARDC"), 1, 1, QColor()});
    // 86400 seconds are one day, so the confirmed row is newer than the rows of 2, 3 and 4 days
    // added below and comes first in the list.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    m_world.addHistory(kConfirmedOnChain, 3, now - 86400, 0.5, QStringLiteral("toConfirmed"));
    // Without confirmations and block time the row is pending; having no date, it sorts last and
    // drops out of any period filter tried here.
    m_world.addHistory(kPendingOnChain, std::nullopt, std::nullopt, 1.5, QStringLiteral("toPending"));
    // Assets, coins and history are in place before the servers start. If either step fails, Qt
    // Test skips all test functions, so none of them runs without an open wallet.
    QVERIFY2(m_world.start(), qPrintable(m_world.failure()));
    QVERIFY2(m_world.openWallet(), qPrintable(m_world.failure()));

    // Rows the chain cannot give: a denied one, one nothing filled in, and an older confirmed one.
    Models::TransactionsModel *model = m_world.ui().wallet().transactionsModel();
    // Added only after openWallet has waited for the first synchronisation, so these three join
    // the two chain rows already loaded: five rows in all, the number later tests count.
    model->addModelData(row(kDenied, Status::Denied, 2));
    model->addModelData(row(kUnknown, Status::Unknown, 3));
    model->addModelData(row(kConfirmedOld, Status::Confirmed, 4));
    VLY_VERIFY_NO_QML_WARNINGS(m_world.ui());
}

void TestMainScreens::cleanup()
{
    // Back to the wallet menu, with no popup left open.
    WalletUi &ui = m_world.ui();
    // A test that failed halfway may have left a popup open, which would stand between goBack and
    // the page below it.
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    // Goes back only while the menu is not visible, so a test that already returned costs nothing.
    // The limit of three keeps a page that will not close from holding up the run.
    for (int i = 0; i < 3; ++i) {
        QQuickItem *menu = ui.find(QStringLiteral("walletMenuPage"));
        if (menu != nullptr && menu->isVisible())
            break;
        m_world.goBack();
    }
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestMainScreens::walletMenuOpensEveryPage_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("transactions") << "transactionsMenuButton"
                                  << "Transactions"
                                  << "transactions.svg"
                                  << "transactionsPage"
                                  << "Transactions";
    QTest::newRow("assets") << "assetsMenuButton"
                            << "Assets"
                            << "assets.svg"
                            << "assetsPage"
                            << "Assets";
    // The menu text and the page title are separate columns because they can differ: this entry
    // reads "Send coins / Assets" and its page is titled "Send".
    QTest::newRow("send") << "sendMenuButton"
                          << "Send coins / Assets"
                          << "send_coins.svg"
                          << "sendPage"
                          << "Send";
    QTest::newRow("receive") << "receiveMenuButton"
                             << "Receive coins / Assets"
                             << "receive_coins.svg"
                             << "receivePage"
                             << "Receive";
    QTest::newRow("private key") << "exportPrivateKeyMenuButton"
                                 << "Export private key"
                                 << "export_private_key.svg"
                                 << "privateKeyPage"
                                 << "Private key";
}

void TestMainScreens::walletMenuOpensEveryPage()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    QFETCH(QString, page);
    QFETCH(QString, title);

    WalletUi &ui = m_world.ui();
    // Makes sure that the menu is the starting point of every row, before an entry on it is
    // pressed.
    QCOMPARE(
        WalletUi::textOf(findBelow(ui.find(QStringLiteral("walletMenuPage")), QStringLiteral("pageTitle"))),
        QStringLiteral("WALLET"));
    QQuickItem *entry = ui.waitFor(button);
    QVERIFY(entry != nullptr);
    QCOMPARE(WalletUi::textOf(entry), text);
    // The data rows hold only the file name; for the assets entry the full source is
    // "qrc:/images/icons/assets.svg".
    QCOMPARE(iconSourceBelow(entry), QStringLiteral("qrc:/images/icons/") + icon);

    QQuickItem *shown = m_world.openPage(button, page);
    QVERIFY2(shown != nullptr, qPrintable(m_world.failure()));
    QCOMPARE(WalletUi::textOf(
                 findBelow(shown->property("header").value<QQuickItem *>(), QStringLiteral("pageTitle"))),
             title);
    // The page sits in the stack beside the status panel, which stays.
    QVERIFY(ui.find(QStringLiteral("statusPanel"))->isVisible());
    QVERIFY(m_world.goBack());
    // goBack waits for the menu, not for the end of the page it leaves. Waiting until no item of
    // that name is left keeps a later lookup from finding the old page.
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(page).isEmpty(), 5000);
}

void TestMainScreens::statusPanelShowsTheSynchronisedWallet()
{
    WalletUi &ui = m_world.ui();
    // Only the first check has to wait. Once the text reads "Ok" the synchronisation has ended,
    // and the other values are expected to be there already.
    QTRY_COMPARE(WalletUi::textOf(ui.find(QStringLiteral("statusText"))), QStringLiteral("Ok"));
    QCOMPARE(colorOf(ui.find(QStringLiteral("statusDot"))), kGreen);
    QCOMPARE(WalletUi::textOf(ui.find(QStringLiteral("blockText"))), QStringLiteral("4321"));
    // 1250000000 units divided by 10^8 give 12.5, shown without trailing zeros.
    QCOMPARE(WalletUi::textOf(ui.find(QStringLiteral("balanceText"))), QStringLiteral("12.5"));
    QCOMPARE(WalletUi::textOf(ui.find(QStringLiteral("connectionsText"))), QStringLiteral("0"));

    // A new chain tip announced by the server reaches the panel.
    m_world.electrum().SendNotification(QStringLiteral("blockchain.headers.subscribe"),
                                        nlohmann::json::array({{{"height", 4322}, {"hex", "00"}}}));
    // The announced height is one above the world's tip of 4321, so the text can only change
    // through the notification.
    QTRY_COMPARE(WalletUi::textOf(ui.find(QStringLiteral("blockText"))), QStringLiteral("4322"));
    // Lets whatever the new tip set going finish, so that the next test does not start in the
    // middle of it.
    QVERIFY(m_world.settleSync());
}

void TestMainScreens::statusDotColourFollowsTheText_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Connected") << "Connected" << kGreen;
    QTest::newRow("Reconnect") << "Reconnect" << kYellow;
    QTest::newRow("Disconnected") << "Disconnected" << kRed;
    QTest::newRow("Ok") << "Ok" << kGreen;
    // The two synchronising texts count as connected: the dot stays green while work is under way
    // and turns yellow only for "Reconnect".
    QTest::newRow("Assets sync") << "Assets sync" << kGreen;
    QTest::newRow("TX sync") << "TX sync" << kGreen;
    // The server is out of reach while a socket error stands.
    QTest::newRow("connection refused") << "socket error  ConnectionRefusedError" << kRed;
    // The two spaces after "error" are part of the text; the test sets it and compares it
    // character for character.
    QTest::newRow("host not found") << "socket error  HostNotFoundError" << kRed;
    QTest::newRow("closed by the server") << "socket error  RemoteHostClosedError" << kRed;
}

void TestMainScreens::statusDotColourFollowsTheText()
{
    QFETCH(QString, status);
    QFETCH(QColor, colour);

    WalletUi &ui = m_world.ui();
    StateMonitoring *monitor = ui.wallet().stateMonitoring();
    const QString before = monitor->electrumStatus();
    // The text is set straight on the monitor, without the server taking part, so that each state
    // can be shown on demand.
    monitor->setElectrumStatus(status);
    // A failed QCOMPARE returns from the function at once; the guard still puts the real status
    // back for the tests that follow.
    auto restore = qScopeGuard([&] { monitor->setElectrumStatus(before); });
    QQuickItem *text = ui.find(QStringLiteral("statusText"));
    // Compared without waiting: the change has to travel from the setter through the view model to
    // the bindings within the call.
    QCOMPARE(WalletUi::textOf(text), status);
    QCOMPARE(colorOf(ui.find(QStringLiteral("statusDot"))), colour);

    // The whole text is shown, inside the panel and clear of the label and the dot.
    ui.settle();
    // Checked after settling, because the layout has to take up the new text first. The half pixel
    // below allows for fractional text widths.
    QVERIFY(!text->property("truncated").toBool());
    QVERIFY(text->property("paintedWidth").toReal() <= text->width() + 0.5);
    QQuickItem *panel = ui.find(QStringLiteral("statusPanel"));
    QQuickItem *label = ui.find(QStringLiteral("statusLabel"));
    QQuickItem *dot = ui.find(QStringLiteral("statusDot"));
    QVERIFY(panel != nullptr && label != nullptr && dot != nullptr);
    // Text, label and dot may have different parents, so their own x and y cannot be compared.
    // Mapping all of them into the panel gives one common coordinate system.
    const auto rectIn = [panel](QQuickItem *item) {
        return item->mapRectToItem(panel, QRectF(0, 0, item->width(), item->height()));
    };
    const QRectF textRect = rectIn(text);
    QVERIFY2(QRectF(0, 0, panel->width(), panel->height()).contains(textRect),
             qPrintable(QStringLiteral("text at %1,%2 %3x%4")
                            .arg(textRect.x())
                            .arg(textRect.y())
                            .arg(textRect.width())
                            .arg(textRect.height())));
    // intersects() is false for rectangles that only touch, so the text may sit directly against
    // the label or the dot.
    QVERIFY(!textRect.intersects(rectIn(label)));
    QVERIFY(!textRect.intersects(rectIn(dot)));
}

bool TestMainScreens::setBalance(qint64 units)
{
    // The server reads this field when a request arrives, so it has to be set before the change is
    // announced; the wallet's next query then gets the new amount.
    m_world.confirmed = units;
    StateMonitoring *monitor = m_world.ui().wallet().stateMonitoring();
    m_world.announceChange();
    // Amounts up to 2100000000000000 lie below 2^53, so the conversion to double loses nothing and
    // the exact comparison below can succeed.
    const double coins = static_cast<double>(units) / 100000000;
    // On a timeout the result is false without settling. On success the running synchronisation is
    // also waited for, so that callers can read the screen.
    return testing::SpinUntil([monitor, coins] { return monitor->balanceStatus() == coins; }, 15000)
        && m_world.settleSync();
}

void TestMainScreens::balanceShowsAsPlainDecimals_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    // The column type is qint64 and Qt Test insists on the exact type; a bare 1 would be an int.
    // One unit is 1e-08 as a double, which must not appear in exponent form.
    QTest::newRow("one unit") << qint64 {1} << "0.00000001";
    QTest::newRow("nothing") << qint64 {0} << "0";
    QTest::newRow("twelve and a half") << qint64 {1250000000} << "12.5";
    QTest::newRow("ten units") << qint64 {10} << "0.0000001";
    // Needs sixteen significant digits: eight before the point and eight after. A shorter format
    // would round it up to 21000000, the text of the next row.
    QTest::newRow("one unit under the supply") << qint64 {2099999999999999} << "20999999.99999999";
    QTest::newRow("supply") << qint64 {2100000000000000} << "21000000";
}

void TestMainScreens::balanceShowsAsPlainDecimals()
{
    QFETCH(qint64, units);
    QFETCH(QString, text);

    WalletUi &ui = m_world.ui();
    auto restore = qScopeGuard([this] { setBalance(1250000000); });
    // The page is opened before the balance changes, so its text has to follow the change; a value
    // read only once when the page was made would fail.
    QQuickItem *page = m_world.openPage(QStringLiteral("sendMenuButton"), QStringLiteral("sendPage"));
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QVERIFY2(setBalance(units), qPrintable(m_world.failure()));
    QTRY_COMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("availableText"))),
                 QStringLiteral("Available to send: ") + text + QStringLiteral(" VLY"));
    QTRY_COMPARE(WalletUi::textOf(ui.find(QStringLiteral("balanceText"))), text);
    QVERIFY(!ui.find(QStringLiteral("balanceText"))->property("truncated").toBool());
}

void TestMainScreens::balanceChangeOfOneUnitIsShown()
{
    WalletUi &ui = m_world.ui();
    auto restore = qScopeGuard([this] { setBalance(1250000000); });
    // From 20000 to 20000.00000001 the relative step is 5e-13, smaller than the 1e-12 that
    // qFuzzyCompare treats as equal. A change signal guarded by such a comparison would swallow
    // the step.
    QVERIFY2(setBalance(2000000000000), qPrintable(m_world.failure()));
    QTRY_COMPARE(WalletUi::textOf(ui.find(QStringLiteral("balanceText"))), QStringLiteral("20000"));
    QVERIFY2(setBalance(2000000000001), qPrintable(m_world.failure()));
    QTRY_COMPARE(WalletUi::textOf(ui.find(QStringLiteral("balanceText"))), QStringLiteral("20000.00000001"));
    // Neighbouring doubles near 21 million lie about 3.7e-9 apart, less than the 1e-8 of one unit,
    // so the two amounts stay distinct even at the top of the range.
    QVERIFY2(setBalance(2099999999999999), qPrintable(m_world.failure()));
    QVERIFY2(setBalance(2099999999999998), qPrintable(m_world.failure()));
    QTRY_COMPARE(WalletUi::textOf(ui.find(QStringLiteral("balanceText"))),
                 QStringLiteral("20999999.99999998"));
}

void TestMainScreens::assetsPageListsNewestFirstWithCardPictures()
{
    WalletUi &ui = m_world.ui();
    // Both pictures came from the card server through the cache.
    QTRY_COMPARE_WITH_TIMEOUT(m_world.cards().RequestCount(QStringLiteral("/pictures/CARDA.png")), 1, 15000);
    // The count has to be exactly 1, although walletMenuOpensEveryPage has already opened the
    // assets page once: showing a picture again must not fetch it again.
    QTRY_COMPARE_WITH_TIMEOUT(m_world.cards().RequestCount(QStringLiteral("/pictures/CARDB.png")), 1, 15000);

    QQuickItem *page = m_world.openPage(QStringLiteral("assetsMenuButton"), QStringLiteral("assetsPage"));
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QCOMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("assetsCountText"))),
             QStringLiteral("3 assets"));
    QQuickItem *list = findBelow(page, QStringLiteral("assetsList"));
    QCOMPARE(column(list, "name"),
             (QStringList {QStringLiteral("CARDC"), QStringLiteral("CARDB"), QStringLiteral("CARDA")}));

    struct Expected
    {
        // An invalid picture colour stands for a card without a picture and selects the second
        // branch in the loop below.
        QString name;
        QString value;
        int daysAgo;
        QColor picture;
    };
    const QList<Expected> rows {{QStringLiteral("CARDC"), QStringLiteral("1"), 1, QColor()},
                                {QStringLiteral("CARDB"), QStringLiteral("2"), 2, kBluePicture},
                                {QStringLiteral("CARDA"), QStringLiteral("5"), 3, kRedPicture}};
    for (int i = 0; i < rows.size(); ++i) {
        QQuickItem *delegate = listRow(list, i);
        QVERIFY(delegate != nullptr);
        QCOMPARE(WalletUi::textOf(findBelow(delegate, QStringLiteral("assetName"))), rows[i].name);
        QCOMPARE(WalletUi::textOf(findBelow(delegate, QStringLiteral("assetValue"))), rows[i].value);
        QCOMPARE(
            WalletUi::textOf(findBelow(delegate, QStringLiteral("assetDate"))),
            QDateTime::currentDateTime().addDays(-rows[i].daysAgo).toString(QStringLiteral("yyyy.MM.dd")));
        // The sender of each asset is the wallet's own address, as the wallet reads it from the
        // chain.
        QCOMPARE(WalletUi::textOf(findBelow(delegate, QStringLiteral("assetFrom"))), m_world.ownAddress());

        QQuickItem *picture = findBelow(delegate, QStringLiteral("assetPicture"));
        QVERIFY(picture != nullptr);
        // The area is 90 by 140 while the server delivers 60 by 90 pixels, so the picture is
        // scaled before it is drawn. That is why its centre is sampled and compared with a
        // tolerance.
        QCOMPARE(picture->width(), 90.0);
        QCOMPARE(picture->height(), 140.0);
        QCOMPARE(WalletUi::sourceOf(picture), QStringLiteral("image://nfc_image_provider/") + rows[i].name);
        ui.settle();
        if (rows[i].picture.isValid()) {
            QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
            const QColor shown = pixelAtCentre(picture);
            QVERIFY2(sameColour(shown, rows[i].picture), qPrintable(shown.name()));
        } else {
            // No picture stored: the load ends without one and the area stays empty.
            QTRY_COMPARE(picture->property("status").toInt(), 3); // Image.Error
            QCOMPARE(picture->property("paintedWidth").toReal(), 0.0);
            // Fully transparent means that nothing was drawn there. A failed grab cannot pass for
            // it, since an invalid QColor has an alpha of 255.
            QCOMPARE(pixelAtCentre(picture).alpha(), 0);
        }
    }

    // The count and the order follow the model: a newer asset comes first.
    Models::AssetsModel *model = ui.wallet().assetsModel();
    // Dated now, so it is newer than CARDC at one day and has to appear in front of it.
    model->addModelData(Structs::Asset(9, QStringLiteral("CARDZ"), QString(), QString(),
                                       QDateTime::currentDateTime(), QImage()));
    // Covers an early return from the checks below, which would otherwise leave a fourth asset for
    // the next test.
    auto removeAgain = qScopeGuard([model] { model->deleteModelData({QStringLiteral("CARDZ")}); });
    QTRY_COMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("assetsCountText"))),
                 QStringLiteral("4 assets"));
    // value(0) gives an empty string when the list is empty, so the comparison fails without
    // reading past the end.
    QCOMPARE(column(list, "name").value(0), QStringLiteral("CARDZ"));
    // The removal is now itself part of the test, so the guard is released and the row is deleted
    // by hand to see the count go back to 3.
    removeAgain.dismiss();
    model->deleteModelData({QStringLiteral("CARDZ")});
    QTRY_COMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("assetsCountText"))),
                 QStringLiteral("3 assets"));
}

void TestMainScreens::pictureArrivingWhileThePageIsOpenIsShown()
{
    QQuickItem *page = m_world.openPage(QStringLiteral("assetsMenuButton"), QStringLiteral("assetsPage"));
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    // Row 0 is CARDC, the newest asset and the one added without a picture.
    QQuickItem *picture = findBelow(listRow(findBelow(page, QStringLiteral("assetsList")), 0),
                                    QStringLiteral("assetPicture"));
    QVERIFY(picture != nullptr);
    QCOMPARE(WalletUi::sourceOf(picture), QStringLiteral("image://nfc_image_provider/CARDC"));
    // The first load has ended without a picture: only the asking again can show the one stored.
    QTRY_COMPARE(picture->property("status").toInt(), 3); // Image.Error

    // The card server learns the card; the next assets pass asks for it again and stores it.
    m_world.serveCard(QStringLiteral("CARDC"), kGreenPicture);
    m_world.announceChange();
    QTRY_COMPARE_WITH_TIMEOUT(m_world.cards().RequestCount(QStringLiteral("/pictures/CARDC.png")), 1, 15000);
    // The request count rises as soon as the server is asked; the picture still has to be stored
    // and passed on to the screen, which this waits for.
    QVERIFY(m_world.settleSync());
    // This is still the item found before the card was known. The delegate has to stay in place
    // and load anew, without the page being reopened.
    QTRY_COMPARE(picture->property("status").toInt(), 1);
    const QColor shown = pixelAtCentre(picture);
    QVERIFY2(sameColour(shown, kGreenPicture), qPrintable(shown.name()));
}

QQuickItem *TestMainScreens::openTransactions()
{
    return m_world.openPage(QStringLiteral("transactionsMenuButton"), QStringLiteral("transactionsPage"));
}

void TestMainScreens::transactionRowsShowTheirStatusBadge()
{
    // Index 0 is "All" in both boxes. An earlier choice would otherwise still hide rows, since the
    // view model keeps it between visits.
    transactionsViewModel()->setFilterStatusIndex(0);
    transactionsViewModel()->setFilterPeriodIndex(0);
    QQuickItem *page = openTransactions();
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QQuickItem *list = findBelow(page, QStringLiteral("transactionsList"));
    // Newest first; the pending row has no block time and sorts last.
    const QStringList ids {kConfirmedOnChain, kDenied, kUnknown, kConfirmedOld, kPendingOnChain};
    QCOMPARE(column(list, "transactionId"), ids);
    QCOMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("transactionsCountText"))),
             QStringLiteral("5 transactions"));

    struct Badge
    {
        // An unknown status is expected as an empty badge: no text, no icon and a transparent
        // frame.
        QString text;
        QColor frame;
        QString icon;
    };
    const Badge confirmed {QStringLiteral("Confirmed"), kGreen,
                           QStringLiteral("qrc:/images/icons/status_check.svg")};
    // Runs parallel to ids: entry i describes the badge of row i, so both lists have to be changed
    // together.
    const QList<Badge> badges {
        confirmed,
        {QStringLiteral("Denied"), kRed, QStringLiteral("qrc:/images/icons/status_denied.svg")},
        {QString(), QColor(Qt::transparent), QString()},
        confirmed,
        {QStringLiteral("Pending"), kYellow, QStringLiteral("qrc:/images/icons/status_pending.svg")}};
    for (int i = 0; i < ids.size(); ++i) {
        // listRow brings the row into view first, because a list view need not have a delegate for
        // a row further down.
        QQuickItem *delegate = listRow(list, i);
        QVERIFY(delegate != nullptr);
        QCOMPARE(WalletUi::textOf(findBelow(delegate, QStringLiteral("transactionId"))), ids[i]);
        QQuickItem *badge = findBelow(delegate, QStringLiteral("statusBadge"));
        QVERIFY(badge != nullptr);
        QQuickItem *content = badge->property("contentItem").value<QQuickItem *>();
        QQuickItem *frame = badge->property("background").value<QQuickItem *>();
        QVERIFY(content != nullptr && frame != nullptr);
        QCOMPARE(WalletUi::textOf(content), badges[i].text);
        QCOMPARE(iconSourceBelow(content), badges[i].icon);
        // border is a grouped property whose value is an object of a private Qt type, so it is
        // read as a plain QObject by property name.
        QObject *border = frame->property("border").value<QObject *>();
        QVERIFY(border != nullptr);
        // rgba() compares the channel values with alpha and ignores how each colour is stored; the
        // empty badge needs alpha, as transparent and black differ in nothing else.
        QCOMPARE(border->property("color").value<QColor>().rgba(), badges[i].frame.rgba());
        QCOMPARE(border->property("width").toReal(), 1.0);
    }

    // The lines of a chain row.
    QQuickItem *first = listRow(list, 0);
    QCOMPARE(WalletUi::textOf(findBelow(first, QStringLiteral("transactionTo"))),
             QStringLiteral("toConfirmed"));
    QCOMPARE(WalletUi::textOf(findBelow(first, QStringLiteral("transactionFrom"))), m_world.ownAddress());
    QCOMPARE(WalletUi::textOf(findBelow(first, QStringLiteral("transactionAmount"))), QStringLiteral("0.5"));
    QCOMPARE(WalletUi::textOf(findBelow(first, QStringLiteral("transactionFee"))), QStringLiteral("0"));
    // The expected text is formatted from the model's own date, so this checks the format and that
    // the row shows its own date, down to the milliseconds.
    QCOMPARE(WalletUi::textOf(findBelow(first, QStringLiteral("transactionDate"))),
             modelOf(list)
                 ->index(0, 0)
                 .data(Models::TransactionsModel::DatetimeRole)
                 .toDateTime()
                 .toString(QStringLiteral("yyyy-MM-dd, hh:mm:ss.zzz")));
}

void TestMainScreens::transactionAmountsShowAsPlainDecimals_data()
{
    // The amount is a QVariant because a row can carry a number, a text listing moved assets, or
    // nothing at all.
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("one unit") << QVariant(0.00000001) << "0.00000001";
    // The sum is 0.30000000000000004 as a double; the text has to be rounded to the eight decimals
    // of a coin.
    QTest::newRow("0.1 + 0.2") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("nothing") << QVariant(0.0) << "0";
    QTest::newRow("twelve and a half") << QVariant(12.5) << "12.5";
    QTest::newRow("one unit under the supply") << QVariant(20999999.99999999) << "20999999.99999999";
    QTest::newRow("supply") << QVariant(21000000.0) << "21000000";
    // A text is shown as it is, without being taken for a number. An empty variant gives an empty
    // text, and NaN a message instead of a figure.
    QTest::newRow("assets moved") << QVariant(QStringLiteral("A : 5,B : 12")) << "A : 5,B : 12";
    QTest::newRow("no amount") << QVariant() << "";
    QTest::newRow("NaN") << QVariant(qQNaN()) << "invalid amount";
}

void TestMainScreens::transactionAmountsShowAsPlainDecimals()
{
    QFETCH(QVariant, amount);
    QFETCH(QString, text);

    // The row nothing else looks at the amount of carries the amount; the page is opened after,
    // so its rows are made anew.
    Models::TransactionsModel *model = m_world.ui().wallet().transactionsModel();
    // Same id, status and age as the row from initTestCase, so it takes that row's place in the
    // list and only the amount and fee differ.
    Data::Transaction changed = row(kUnknown, Status::Unknown, 3);
    changed.amount = amount;
    changed.fee = 0.00000001;
    model->addModelData(changed);
    // Puts the usual row back under the same id, also after a failed check, so that the five rows
    // stay as the other tests expect them.
    auto restore = qScopeGuard([model] { model->addModelData(row(kUnknown, Status::Unknown, 3)); });
    transactionsViewModel()->setFilterStatusIndex(0);
    transactionsViewModel()->setFilterPeriodIndex(0);
    QQuickItem *page = openTransactions();
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QQuickItem *list = findBelow(page, QStringLiteral("transactionsList"));
    // The row is looked up by its id, so the test does not depend on its position; -1 would mean
    // that the list does not show it.
    const int shownRow = column(list, "transactionId").indexOf(kUnknown);
    QVERIFY(shownRow >= 0);
    QQuickItem *delegate = listRow(list, shownRow);
    QVERIFY(delegate != nullptr);
    QCOMPARE(WalletUi::textOf(findBelow(delegate, QStringLiteral("transactionAmount"))), text);
    QCOMPARE(WalletUi::textOf(findBelow(delegate, QStringLiteral("transactionFee"))),
             QStringLiteral("0.00000001"));
}

void TestMainScreens::searchNarrowsTheListAndItsButtonClearsIt()
{
    WalletUi &ui = m_world.ui();
    transactionsViewModel()->setFilterStatusIndex(0);
    transactionsViewModel()->setFilterPeriodIndex(0);
    QQuickItem *page = openTransactions();
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QQuickItem *list = findBelow(page, QStringLiteral("transactionsList"));
    QQuickItem *field = findBelow(page, QStringLiteral("searchField"));
    QQuickItem *title = findBelow(page, QStringLiteral("pageTitle"));
    QQuickItem *searchButton = findBelow(page, QStringLiteral("searchButton"));
    QVERIFY(field != nullptr && title != nullptr && searchButton != nullptr);
    QVERIFY(title->isVisible());
    // Title and search field take turns in the header: at first only the title is visible, and the
    // search button swaps them.
    QVERIFY(!field->isVisible());

    ui.click(searchButton);
    QVERIFY(field->isVisible());
    // typeKeys sends its keys to whatever has the focus, so without this the text would end up
    // elsewhere.
    QVERIFY(field->hasActiveFocus());
    typeKeys(ui.window(), QStringLiteral("bE"));
    QCOMPARE(WalletUi::textOf(field), QStringLiteral("bE"));
    QCOMPARE(transactionsViewModel()->filterText(), QStringLiteral("bE"));
    // Ids holding "be" in any case.
    QCOMPARE(column(list, "transactionId"), (QStringList {kDenied, kUnknown, kPendingOnChain}));
    QCOMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("transactionsCountText"))),
             QStringLiteral("3 transactions"));

    // The same button closes the search: it empties the field and the filter text, brings the
    // title back and lets all five rows through again.
    ui.click(searchButton);
    QCOMPARE(WalletUi::textOf(field), QString());
    QCOMPARE(transactionsViewModel()->filterText(), QString());
    QVERIFY(title->isVisible());
    QCOMPARE(column(list, "transactionId").size(), 5);
}

void TestMainScreens::filterPopupAppliesStatusAndPeriod()
{
    WalletUi &ui = m_world.ui();
    transactionsViewModel()->setFilterStatusIndex(0);
    // Period index 4 is "Last 90 days", as the combo box confirms further down; starting from it
    // shows that the popup takes over the current settings.
    transactionsViewModel()->setFilterPeriodIndex(4);
    QQuickItem *page = openTransactions();
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QQuickItem *list = findBelow(page, QStringLiteral("transactionsList"));
    // "Last 90 days" hides the pending row, which has no block time.
    QCOMPARE(column(list, "transactionId"),
             (QStringList {kConfirmedOnChain, kDenied, kUnknown, kConfirmedOld}));

    ui.click(findBelow(page, QStringLiteral("filterButton")));
    QQuickItem *popup = ui.waitFor(QStringLiteral("sortFilterPopup"));
    QVERIFY(popup != nullptr);
    QQuickItem *statusBox = findBelow(popup, QStringLiteral("statusComboBox"));
    QQuickItem *periodBox = findBelow(popup, QStringLiteral("periodComboBox"));
    QCOMPARE(statusBox->property("currentText").toString(), QStringLiteral("All"));
    QCOMPARE(periodBox->property("currentText").toString(), QStringLiteral("Last 90 days"));

    // Both boxes are changed, so that applying has to carry over the status and the period
    // together.
    const QList<QPair<QQuickItem *, QString>> choices {{statusBox, QStringLiteral("Pending")},
                                                       {periodBox, QStringLiteral("All")}};
    for (const auto &choice : choices) {
        ui.click(choice.first);
        ui.settle();
        QQuickItem *entry = nullptr;
        // The entry is searched for from the window's content item, because the open drop-down
        // list is not a child of the filter popup. Each attempt assigns entry again, so the last
        // one found is the one clicked.
        QTRY_VERIFY((entry = visibleWithText(ui.window()->contentItem(), "QQuickItemDelegate", choice.second))
                    != nullptr);
        ui.click(entry);
        ui.settle();
        QCOMPARE(choice.first->property("currentText").toString(), choice.second);
    }
    // Nothing changes before the filters are applied.
    QCOMPARE(int(transactionsViewModel()->filterStatusIndex()), 0);
    ui.click(findBelow(popup, QStringLiteral("applyFiltersButton")));
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("sortFilterPopup")).isEmpty(), 5000);

    // Entry 0 is "All", so "Pending" has filter index 2, while the status role two lines below
    // gives the enum's own number, 1.
    QCOMPARE(int(transactionsViewModel()->filterStatusIndex()), 2);
    QCOMPARE(int(transactionsViewModel()->filterPeriodIndex()), 0);
    QCOMPARE(column(list, "transactionId"), QStringList {kPendingOnChain});
    QCOMPARE(column(list, "status"), QStringList {QStringLiteral("1")});
    // The word stays plural for a single row; the text is a number followed by a fixed word.
    QCOMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("transactionsCountText"))),
             QStringLiteral("1 transactions"));
}

void TestMainScreens::filterPopupCancelChangesNothing()
{
    WalletUi &ui = m_world.ui();
    // Starts from "Confirmed" instead of the default, so that a cancel which reset the filters to
    // "All" would be noticed too.
    transactionsViewModel()->setFilterStatusIndex(1);
    transactionsViewModel()->setFilterPeriodIndex(0);
    QQuickItem *page = openTransactions();
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QQuickItem *list = findBelow(page, QStringLiteral("transactionsList"));
    const QStringList before = column(list, "transactionId");
    QCOMPARE(before, (QStringList {kConfirmedOnChain, kConfirmedOld}));

    ui.click(findBelow(page, QStringLiteral("filterButton")));
    QQuickItem *popup = ui.waitFor(QStringLiteral("sortFilterPopup"));
    QVERIFY(popup != nullptr);
    QQuickItem *statusBox = findBelow(popup, QStringLiteral("statusComboBox"));
    QCOMPARE(statusBox->property("currentText").toString(), QStringLiteral("Confirmed"));
    ui.click(statusBox);
    ui.settle();
    QQuickItem *entry = nullptr;
    QTRY_VERIFY(
        (entry = visibleWithText(ui.window()->contentItem(), "QQuickItemDelegate", QStringLiteral("Denied")))
        != nullptr);
    // The box now shows "Denied", a choice held by the popup alone; the cancel below has to drop
    // it and leave the view model at 1.
    ui.click(entry);
    ui.settle();
    QCOMPARE(statusBox->property("currentText").toString(), QStringLiteral("Denied"));

    ui.click(findBelow(popup, QStringLiteral("cancelFiltersButton")));
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("sortFilterPopup")).isEmpty(), 5000);
    QCOMPARE(int(transactionsViewModel()->filterStatusIndex()), 1);
    QCOMPARE(int(transactionsViewModel()->filterPeriodIndex()), 0);
    QCOMPARE(column(list, "transactionId"), before);
}

void TestMainScreens::searchTextIsEmptyOnANewVisit()
{
    WalletUi &ui = m_world.ui();
    transactionsViewModel()->setFilterStatusIndex(0);
    transactionsViewModel()->setFilterPeriodIndex(0);
    QQuickItem *page = openTransactions();
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    ui.click(findBelow(page, QStringLiteral("searchButton")));
    // Matches only f00d05, in lower case, so one row is left and the search is known to be active
    // before the page is closed.
    typeKeys(ui.window(), QStringLiteral("0D"));
    QCOMPARE(column(findBelow(page, QStringLiteral("transactionsList")), "transactionId"),
             QStringList {kConfirmedOld});
    // Status and period chosen on this visit stay for the next.
    transactionsViewModel()->setFilterStatusIndex(1);
    QVERIFY(m_world.goBack());

    page = openTransactions();
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QCOMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("searchField"))), QString());
    QCOMPARE(transactionsViewModel()->filterText(), QString());
    QCOMPARE(int(transactionsViewModel()->filterStatusIndex()), 1);
    // Both confirmed rows are back, although the search had hidden one of them: the status filter
    // still holds and the text does not.
    QCOMPARE(column(findBelow(page, QStringLiteral("transactionsList")), "transactionId"),
             (QStringList {kConfirmedOnChain, kConfirmedOld}));
}

void TestMainScreens::receivePageQrCodeAndCopyButtonGiveTheAddress()
{
    WalletUi &ui = m_world.ui();
    const QString address = m_world.ownAddress();
    QCOMPARE(address.size(), 38);
    QQuickItem *page = m_world.openPage(QStringLiteral("receiveMenuButton"), QStringLiteral("receivePage"));
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));

    QQuickItem *qr = findBelow(page, QStringLiteral("qrCodeImage"));
    QVERIFY(qr != nullptr);
    QTRY_COMPARE(qr->property("status").toInt(), 1);
    QCOMPARE(QSizeF(qr->width(), qr->height()), QSizeF(224, 224));
    // Decodes the code from the pixels as drawn, so size, contrast and margin count as well, not
    // only the text handed to the generator.
    const QImage shown = grabItem(qr);
    QZXing decoder;
    // Limits the decoder to QR codes, so a reading as some other kind of barcode is ruled out.
    decoder.setDecoder(QZXing::DecoderFormat_QR_CODE);
    QCOMPARE(decoder.decodeImage(shown), address);

    QQuickItem *field = findBelow(page, QStringLiteral("addressField"));
    QCOMPARE(WalletUi::textOf(field), address);
    // Puts a different text on the clipboard first; an address left there earlier would otherwise
    // hide a button that does nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    ui.click(findBelow(field, QStringLiteral("copyButton")));
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    // Copying must leave no text marked in the field.
    QCOMPARE(field->property("selectedText").toString(), QString());
}

void TestMainScreens::privateKeyPageShowsTheKeyAndSavesNothing()
{
    WalletUi &ui = m_world.ui();
    // The expected text comes from the key generator, which holds the key since the wallet was
    // opened, and not from the page under test.
    const QString privateKey = QString::fromStdString(KeyGenerator::Instance().GetMultichainPrivateKey());
    QCOMPARE(privateKey.size(), 56);
    QQuickItem *page
        = m_world.openPage(QStringLiteral("exportPrivateKeyMenuButton"), QStringLiteral("privateKeyPage"));
    QVERIFY2(page != nullptr, qPrintable(m_world.failure()));
    QCOMPARE(WalletUi::textOf(findBelow(page, QStringLiteral("privateKeyField"))), privateKey);

    // Taken once the page is open, so files that opening it may have created do not count; only
    // those of the save step would make a difference.
    const QSet<QString> before = filesBelow(ui.homeFolder()) + filesBelow(ui.workFolder());
    ui.click(findBelow(page, QStringLiteral("saveLocalCopyButton")));
    QQuickItem *popup = ui.waitFor(QStringLiteral("saveWalletPopup"));
    QVERIFY(popup != nullptr);
    ui.typeText(findBelow(popup, QStringLiteral("savePasswordField")), QStringLiteral("Abcdefgh!1"));
    ui.click(findBelow(popup, QStringLiteral("saveWalletButton")));
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("saveWalletPopup")).isEmpty(), 5000);
    // The popup is gone by now; settling gives work that was put off until after its closing a
    // chance to run before the folders are listed again.
    ui.settle();
    QCOMPARE(filesBelow(ui.homeFolder()) + filesBelow(ui.workFolder()), before);
}

void TestMainScreens::statusPanelFollowsTheServerGoingAwayAndBack()
{
    WalletUi &ui = m_world.ui();
    QQuickItem *text = ui.find(QStringLiteral("statusText"));
    QQuickItem *dot = ui.find(QStringLiteral("statusDot"));
    // Every state the panel passes through, as text and dot colour together.
    QList<QPair<QString, QColor>> seen;
    // Called on each status change and keeps a state only when it differs from the last one.
    // Polling could miss a state that lasts only a moment, such as "Reconnect"; the recorded list
    // cannot.
    const auto record = [&] {
        const QPair<QString, QColor> now {WalletUi::textOf(text), colorOf(dot)};
        if (seen.isEmpty() || seen.constLast() != now)
            seen << now;
    };
    // QML's bindings hear the change before any connection made here does.
    const auto statusModels = ui.window()->findChildren<ViewModel::StatusViewModel *>();
    // Exactly one is required: with none, constFirst() below would have nothing to return, and
    // with two it would be unclear which one the panel follows.
    QCOMPARE(statusModels.size(), 1);
    const QMetaObject::Connection recording
        = connect(statusModels.constFirst(), &ViewModel::StatusViewModel::statusChanged, this, record);

    // Listening stops before the connections are dropped; the other way round the client could
    // connect again at once and "Disconnected" might never appear.
    m_world.electrum().StopListening();
    m_world.electrum().DropConnections();
    // Searches the whole record, so it does not matter whether the state has already passed. Text
    // and colour have to match as a pair.
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(qMakePair(QStringLiteral("Disconnected"), kRed)), 5000);
    m_world.electrum().ResumeListening();
    // The client tries again after its reconnection interval, then synchronises anew.
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(qMakePair(QStringLiteral("Reconnect"), kYellow)), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(qMakePair(QStringLiteral("Connected"), kGreen)), 15000);
    // Read from the screen and not from the record, because "Ok" has to be the state that remains.
    QTRY_COMPARE_WITH_TIMEOUT(WalletUi::textOf(text), QStringLiteral("Ok"), 15000);
    disconnect(recording);
    // The client has synchronised from the start again; this waits until its results are on screen
    // before the last values are read.
    QVERIFY(m_world.settleSync());
    QCOMPARE(colorOf(dot), kGreen);
    QCOMPARE(WalletUi::textOf(ui.find(QStringLiteral("connectionsText"))), QStringLiteral("0"));
}

QTEST_MAIN(TestMainScreens)
#include "tst_mainscreens.moc"
