// The send screen, driven through the program's own QML against the local Electrum server: the
// coins tab with its validators and sums, the assets tab with its chooser, popup and selected
// pane, and sends that the server accepts or refuses, checked on the transaction it received.

#include "app/vlywallet.h"
#include "bitcoin/base16.h"
#include "bitcoin/transaction.h"
#include "core/monitoring/statemonitoring.h"
#include "core/pages/types/sendpage.h"
#include "fixtures/mainscreens/mainworld.h"
#include "fixtures/send/sendtestchain.h"
#include "models/assetsmodel.h"
#include "models/assetsselectionmodel.h"
#include "viewmodel/sendviewmodel.h"

#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <limits>

using namespace vlywallet;
using namespace vlywallet::test;
using vlywallet::testing::ElectrumReply;
using vlywallet::testing::Holding;
using vlywallet::testing::SendTestChain;

namespace {

// The badge colours the popup is compared with. QColor equality is exact, and an invalid colour
// equals neither of them.
const QColor kGreen(QStringLiteral("#01FFA4"));
const QColor kRed(QStringLiteral("#E61826"));
// Handlers, errors and counts of received requests are all keyed by this one name, so a test that
// holds or refuses broadcasts also counts the same requests.
const QString kBroadcastMethod = QStringLiteral("blockchain.transaction.broadcast");

/// The raw transactions of every broadcast the server received, decoded; false when one is not
/// a transaction.
bool broadcasts(testing::ElectrumTestServer &server, QList<bitcoin::transaction> &out)
{
    // Emptied first, so a caller can pass a used list. After a false return it holds the
    // transactions decoded before the bad one.
    out.clear();
    for (const nlohmann::json &request : server.ReceivedRequests(kBroadcastMethod)) {
        bitcoin::data_chunk raw;
        bitcoin::transaction tx;
        // The order matters: get<std::string>() throws on a value of another type, so the type is
        // checked first, and from_data() only sees bytes that decoded.
        if (!request.at("params").at(0).is_string()
            || !bitcoin::decode_base16(raw, request.at("params").at(0).get<std::string>())
            || !tx.from_data(raw))
            return false;
        out << tx;
    }
    return true;
}

/// Whether a swipe view shows `item` (its pages stay alive, only one is in view).
bool inView(QQuickItem *area, QQuickItem *item)
{
    // Either lookup may have failed. Null counts as not in view, so only a negated check needs its
    // items to be known good beforehand.
    if (area == nullptr || item == nullptr)
        return false;
    // Both rectangles are in the coordinates of `area`. A neighbouring page merely touches the
    // edge: with an area 400 wide, a page starting at x = 400 does not intersect. A partial
    // overlap is enough for true, so tests let a slide settle before they ask. An item of zero
    // size is never in view.
    const QRectF shown(0, 0, area->width(), area->height());
    return shown.intersects(item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height())));
}

QColor colorOf(QQuickItem *item)
{
    // A missing item gives an invalid colour, so the comparison fails in the test's report instead
    // of crashing on a null pointer.
    return item != nullptr ? item->property("color").value<QColor>() : QColor();
}

/// The id of the raw transaction a broadcast request carries.
QString broadcastTxId(const nlohmann::json &request)
{
    return SendTestChain::RawTxId(QString::fromStdString(request.at("params").at(0).get<std::string>()));
}

/// The server's answer to a held broadcast: its transaction's own id, or a refusal.
QByteArray broadcastAnswer(const nlohmann::json &request, bool accept)
{
    // JSON-RPC pairs an answer with its request by id, so the id is copied from the held request.
    // An invented one would leave the wallet's send waiting.
    nlohmann::json answer = {{"jsonrpc", "2.0"}, {"id", request.at("id")}};
    if (accept)
        answer["result"] = broadcastTxId(request).toStdString();
    else
        answer["error"] = {{"code", -26}, {"message", "bad-txns-inputs-missingorspent"}};
    // dump() without an indent writes no line breaks, which a protocol of one message per line
    // needs.
    return QByteArray::fromStdString(answer.dump());
}

/// The two assets every test starts with.
QList<ChainAsset> startingAssets()
{
    // The first number is the quantity held. The tests depend on it: sending 2 of the 5 CARDA must
    // leave 3 as change, and up to 3 CARDA and 2 CARDB are chosen in the popup.
    return {{QStringLiteral("CARDA"), 5, 3, QColor(QStringLiteral("#c0392b"))},
            {QStringLiteral("CARDB"), 3, 2, QColor(QStringLiteral("#2e86de"))}};
}

} // namespace

// Runs every test against one wallet and one server that live for the whole run. What a test
// changes in them therefore reaches the next one unless it is put back: `init` resets the
// broadcast handler, the received requests and the selection and opens a fresh page, `cleanup`
// closes popups and page, and tests that swap the wallet's assets restore them through a scope
// guard.
class TestSendScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before all tests, while `init` and `cleanup` run around every test
    // function and, for a test with a data table, around every row of it.
    void initTestCase();
    void init();
    void cleanup();

    void newPageClearsTheTextsOfAnEarlierVisit();
    // A slot ending in `_data` fills the table for the test of the same name, which then runs once
    // for each row.
    void fieldsAcceptOnlyWhatTheirValidatorsAllow_data();
    void fieldsAcceptOnlyWhatTheirValidatorsAllow();
    void coinsTabShowsBalanceAndSums();
    void acceptedCoinSendShowsTheIdAndEmptiesBothAddresses();
    void refusedSendShowsTheErrorOnARedBadge_data();
    void refusedSendShowsTheErrorOnARedBadge();
    void sendButtonSendsOncePerPress();
    void pastedAmountIsCheckedLikeATypedOne_data();
    void pastedAmountIsCheckedLikeATypedOne();
    void outcomeOfASendLeftBehindShowsOnTheNextVisit_data();
    void outcomeOfASendLeftBehindShowsOnTheNextVisit();
    void visitDuringAnEarlierSendCannotSendAndKeepsItsFields();

    void assetsPopupChoosesAssetsAndCounts();
    void cancellingThePopupClearsTheSelection();
    void acceptedAssetSendCarriesThePayload();
    void heldSelectionIsAlwaysShown();
    void manySelectedAssetsScrollInsideThePane();
    void quantityBeyondTheIntRangeCanBeCounted();
    void walletWithoutAssetsOffersNothingToSend();

private:
    // Returns null when the page does not come up; callers then print the world's failure text.
    QQuickItem *openSendPage();
    QQuickItem *openAssetsPopup(QQuickItem *opener);
    QQuickItem *popupRow(const QString &name);
    // The helpers that return void use QVERIFY inside, which on failure leaves only the helper.
    // The caller runs on unless it asks QTest::currentTestFailed().
    void selectInPopup(const QString &name, int count);
    QQuickItem *resultPopup();
    void expectOneBroadcast(const QString &funding, const QByteArray &fundingScript,
                            bitcoin::transaction &tx);
    ViewModel::SendViewModel *sendViewModel() { return m_world.ui().wallet().sendViewModel(); }
    /// Holds every broadcast until the test answers it; the last one held lands in `m_held`.
    void holdBroadcasts();
    /// Chooses `count` of `name` in the popup of the assets tab, saves, types the destination.
    void prepareAssetSend(const QString &name, int count);
    /// The wallet holds exactly these assets, on screen too.
    bool holdAssets(const QList<ChainAsset> &assets);
    QStringList shownAssetNames();

    // Holds the chain, the server and the wallet's interface. It is started once, in
    // `initTestCase`.
    MainWorld m_world;
    // Belongs to one visit. After going back, this pointer and those to items found below it must
    // not be used again, so tests that reopen the page assign it anew and repeat their lookups.
    QQuickItem *m_page {nullptr};
    /// A member, not a test's local: the holding handler stays set until the next `init`.
    nlohmann::json m_held;
};

void TestSendScreen::initTestCase()
{
    // In the smallest unit, of which one VLY has 100000000: this is the 12.5 VLY the coins tab
    // shows. Coins and assets are placed before the wallet opens, so its first sync finds them;
    // later changes need the announcement that `holdAssets` makes.
    m_world.addCoins(1250000000);
    m_world.setAssets(startingAssets());
    QVERIFY2(m_world.start(), qPrintable(m_world.failure()));
    QVERIFY2(m_world.openWallet(), qPrintable(m_world.failure()));
    // The tests take both assets as given, so a sync that missed one stops the run here and not in
    // some later popup check.
    QCOMPARE(m_world.ui().wallet().assetsModel()->rowCount(), 2);
}

void TestSendScreen::init()
{
    // Puts the accepting answer back after a test that held or refused broadcasts.
    m_world.electrum().SetHandler(kBroadcastMethod, &SendTestChain::AnswerWithTxId);
    // Counts such as "exactly one broadcast" are meant per test, so the requests of earlier tests
    // must go.
    m_world.electrum().ClearReceived();
    m_held = nlohmann::json();
    // The selection lives in the view model and outlasts the page. It is cleared before the page
    // opens, so the assets tab starts with its chooser and not with the pane of an earlier test.
    sendViewModel()->resetSelection();
    m_page = openSendPage();
    QVERIFY2(m_page != nullptr, qPrintable(m_world.failure()));
}

void TestSendScreen::cleanup()
{
    // This also runs after a failed test, so it assumes nothing about which popup or page is open.
    WalletUi &ui = m_world.ui();
    // Whatever popup is left, then back to the wallet menu.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        ui.settle();
    }
    // Only goes back when the menu is not already on screen.
    QQuickItem *menu = ui.find(QStringLiteral("walletMenuPage"));
    if (menu == nullptr || !menu->isVisible())
        m_world.goBack();
    // Waits until the items are gone from the tree and not just out of sight. Lookups go by object
    // name, so a page or popup left over here could be taken by the next test for its own.
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("sendPage")).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("successPopupText")).isEmpty(), 5000);
    // Checked last, so warnings raised while popups and page close count as well.
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

QQuickItem *TestSendScreen::openSendPage()
{
    return m_world.openPage(QStringLiteral("sendMenuButton"), QStringLiteral("sendPage"));
}

// `opener` is the chooser while nothing is selected and the pane's "EDIT" button afterwards.
// Settling after the popup appears keeps later clicks from landing on rows that still move.
QQuickItem *TestSendScreen::openAssetsPopup(QQuickItem *opener)
{
    m_world.ui().click(opener);
    QQuickItem *popup = m_world.ui().waitFor(QStringLiteral("assetsPopup"));
    m_world.ui().settle();
    return popup;
}

// Finds a row by its asset's name and not by position, so the order of the model does not matter.
// Rows that exist but are hidden are skipped; null means no visible row has that name.
QQuickItem *TestSendScreen::popupRow(const QString &name)
{
    const auto rows = m_world.ui().findAll(QStringLiteral("assetsPopupRow"));
    for (QQuickItem *row : rows) {
        if (row->isVisible() && row->property("name").toString() == name)
            return row;
    }
    return nullptr;
}

// Chooses an asset through real clicks. It needs the popup open, the asset not chosen yet and a
// count of at least 1. The choice reaches the view model at once, before "save" is pressed, which
// the last check here confirms and the Escape tests build on.
void TestSendScreen::selectInPopup(const QString &name, int count)
{
    WalletUi &ui = m_world.ui();
    QQuickItem *row = popupRow(name);
    QVERIFY2(row != nullptr, qPrintable(name));
    QQuickItem *spin = findBelow(row, QStringLiteral("assetCountSpinBox"));
    QVERIFY(spin != nullptr);
    // The count box is hidden until its row is chosen. This is also what enforces that the asset
    // was not chosen before.
    QVERIFY(!spin->isVisible());
    ui.click(row);
    QTRY_VERIFY(spin->isVisible());
    QCOMPARE(spin->property("value").toInt(), 1);
    QVERIFY(findBelow(row, QStringLiteral("assetRadioButton"))->property("checked").toBool());
    // A Quick Controls spin box exposes its buttons through the grouped properties `up` and
    // `down`. Clicking the indicator itself sends the press through the mouse handling a user
    // meets, which calling increase() would skip.
    QQuickItem *up = spin->property("up").value<QObject *>()->property("indicator").value<QQuickItem *>();
    QVERIFY(up != nullptr);
    // Starts at 1 because choosing the row has already set the count to 1: for a count of 3 there
    // are two clicks.
    for (int i = 1; i < count; ++i)
        ui.click(up);
    QCOMPARE(spin->property("value").toInt(), count);
    // Pressing a chosen row, or its radio button, again changes nothing.
    ui.click(row);
    ui.click(findBelow(row, QStringLiteral("assetRadioButton")));
    QCOMPARE(spin->property("value").toInt(), count);
    // A name missing from the map reads as 0, so an asset that never reached the view model fails
    // here too.
    QCOMPARE(sendViewModel()->selectedAssets().value(name).toInt(), count);
}

QQuickItem *TestSendScreen::resultPopup()
{
    // Thirty seconds, since the popup comes only after the transaction was built, signed and
    // answered by the server. It settles afterwards so that its button can be clicked at rest.
    QQuickItem *text = m_world.ui().waitFor(QStringLiteral("successPopupText"), 30000);
    m_world.ui().settle();
    return text;
}

// The success popup with the server's transaction id, and the one transaction the server got:
// one input, spending output 0 of `funding` (of `fundingScript`), signed by the wallet's key.
void TestSendScreen::expectOneBroadcast(const QString &funding, const QByteArray &fundingScript,
                                        bitcoin::transaction &tx)
{
    // Waiting for the popup comes first: once it shows, the server has the broadcast, while
    // reading the requests earlier could find none.
    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);

    QList<bitcoin::transaction> sent;
    QVERIFY(broadcasts(m_world.electrum(), sent));
    QCOMPARE(sent.size(), 1);
    // Set only after the count is known to be one. If a check above fails, the caller's `tx` stays
    // without outputs, which is why callers stop on a failed test before they index into it.
    tx = sent.constFirst();
    // Worked out from the raw bytes the server received, not taken from the wallet. The comparison
    // needs the handler installed by `init`, which answers with the same id.
    const QString txid = broadcastTxId(m_world.electrum().ReceivedRequests(kBroadcastMethod).constFirst());
    QCOMPARE(WalletUi::textOf(text), QStringLiteral("Tx hash: ") + txid);
    QCOMPARE(colorOf(m_world.ui().find(QStringLiteral("successPopupBadge"))), kGreen);
    // Must hold before the next check looks at input 0.
    QCOMPARE(tx.inputs().size(), size_t(1));
    QString why;
    QVERIFY2(SendTestChain::CheckInput(tx, 0, m_world.fundingTxid(funding), 0, fundingScript,
                                       m_world.publicKey(), why),
             qPrintable(why));
}

void TestSendScreen::newPageClearsTheTextsOfAnEarlierVisit()
{
    // `init` has already opened a page. It is left first, so that the texts set below lie in the
    // send object while no page is open, as after an earlier visit.
    QVERIFY(m_world.goBack());
    // This object belongs to the wallet and not to the QML page, so it survives leaving the page
    // and could carry old texts into the next visit.
    SendPage *send = m_world.ui().wallet().sendPage();
    send->setCoinsSendAddress(m_world.destination());
    send->setCoinsAmount(QStringLiteral("2"));
    send->setAssetsSendAddress(m_world.destination());
    m_page = openSendPage();
    QVERIFY2(m_page != nullptr, qPrintable(m_world.failure()));
    // "SEND" can only send what the page shows, and it shows empty fields.
    QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("coinsAddressField"))), QString());
    QCOMPARE(send->coinsSendAddress(), QString());
    QCOMPARE(send->coinsAmount(), QString());
    QCOMPARE(send->assetsSendAddress(), QString());
}

void TestSendScreen::fieldsAcceptOnlyWhatTheirValidatorsAllow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The digit 1, then 25 lower-case letters (no l) and 12 upper-case ones (no I): 38 characters,
    // exactly the limit. The N added in the first row is an ordinary address letter, so only its
    // position can get it refused.
    const QString address38 = QStringLiteral("1abcdefghijkmnopqrstuvwxyzABCDEFGHJKLM");
    // Guards the literal itself: one character fewer and the N would be the 38th, and the row
    // would no longer test the limit.
    QCOMPARE(address38.size(), 38);
    for (const char *field : {"coinsAddressField", "assetsAddressField"}) {
        const QString name = QString::fromLatin1(field);
        QTest::newRow(qPrintable(name + QStringLiteral(": no 39th character")))
            << name << address38 + QStringLiteral("N") << address38;
        QTest::newRow(qPrintable(name + QStringLiteral(": no upper-case O or I")))
            << name << QStringLiteral("abOcIdo1") << QStringLiteral("abcdo1");
        QTest::newRow(qPrintable(name + QStringLiteral(": no punctuation")))
            << name << QStringLiteral("ab-c d.e") << QStringLiteral("abcde");
    }
    // Typing is checked key by key: a refused key is dropped and the following ones still land.
    // Here the first eight decimals stay and the 9 is lost; eight is as fine as the coin's unit
    // goes.
    QTest::newRow("amount: no ninth decimal") << "coinsAmountField"
                                              << "1.123456789"
                                              << "1.12345678";
    // One smallest unit. The sums compare against the typed text, so a number formatted as "1e-08"
    // would fail this row.
    QTest::newRow("amount: eight decimals") << "coinsAmountField"
                                            << "0.00000001"
                                            << "0.00000001";
    QTest::newRow("amount: no letters") << "coinsAmountField"
                                        << "1x5"
                                        << "15";
    // The send reads "," as the point: "1,000" would send 1.
    QTest::newRow("amount: no digit grouping") << "coinsAmountField"
                                               << "1,000.5"
                                               << "1000.5";
    QTest::newRow("amount: no comma as the point") << "coinsAmountField"
                                                   << "1,5"
                                                   << "15";
    // The second point is dropped and the digit after it joins the decimals, giving 1.23.
    QTest::newRow("amount: one point only") << "coinsAmountField"
                                            << "1.2.3"
                                            << "1.23";
    // Both the letter and the minus are dropped, which leaves the digits 1 and 3.
    QTest::newRow("amount: no exponent") << "coinsAmountField"
                                         << "1e-3"
                                         << "13";
    QTest::newRow("amount: no capital exponent") << "coinsAmountField"
                                                 << "1E1"
                                                 << "11";
    QTest::newRow("amount: no minus") << "coinsAmountField"
                                      << "-2"
                                      << "2";
    QTest::newRow("amount: no plus") << "coinsAmountField"
                                     << "+1"
                                     << "1";
    QTest::newRow("amount: no space") << "coinsAmountField"
                                      << "1 000"
                                      << "1000";
}

void TestSendScreen::fieldsAcceptOnlyWhatTheirValidatorsAllow()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    WalletUi &ui = m_world.ui();
    // A page opens on the coins tab, so the assets field must be brought into view first.
    if (field == QLatin1String("assetsAddressField")) {
        ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
        ui.settle();
    }
    QQuickItem *input = findBelow(m_page, field);
    // forceActiveFocus() also works on an item that is scrolled away, so without this check the
    // test could type into a field no user can reach.
    QVERIFY(inView(findBelow(m_page, QStringLiteral("sendTabView")), input));
    // Keys go to the window, which hands them to the item with active focus; without it they would
    // miss the field.
    input->forceActiveFocus();
    typeKeys(ui.window(), typed);
    QCOMPARE(WalletUi::textOf(input), kept);

    // Each change reaches the send object as it is.
    SendPage *send = ui.wallet().sendPage();
    // Picks the property of the send object that belongs to the field under test; the last branch
    // is the amount.
    const QString written = field == QLatin1String("coinsAddressField") ? send->coinsSendAddress()
        : field == QLatin1String("assetsAddressField")                  ? send->assetsSendAddress()
                                                                        : send->coinsAmount();
    QCOMPARE(written, kept);
    if (field == QLatin1String("coinsAmountField")) {
        // The sums show the number the send will read.
        QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("sendAmountText"))),
                 kept + QStringLiteral(" VLY"));
        QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("totalText"))),
                 kept + QStringLiteral(" VLY"));
    }
}

void TestSendScreen::coinsTabShowsBalanceAndSums()
{
    WalletUi &ui = m_world.ui();
    // No tab has been pressed yet, so this fixes the coins tab as the one a page opens on.
    QVERIFY(findBelow(m_page, QStringLiteral("coinsTabButton"))->property("checked").toBool());
    // The 1250000000 units placed in `initTestCase`, shown as coins.
    QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("availableText"))),
             QStringLiteral("Available to send: 12.5 VLY"));
    QQuickItem *amount = findBelow(m_page, QStringLiteral("coinsAmountField"));
    amount->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("1.5"));
    QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("sendAmountText"))),
             QStringLiteral("1.5 VLY"));
    // The fee is 0, so the total equals the amount. The send tests rely on the same when they work
    // out the change.
    QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("feeText"))), QStringLiteral("0 VLY"));
    QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("totalText"))), QStringLiteral("1.5 VLY"));

    // The balance line follows the wallet's balance.
    ui.wallet().stateMonitoring()->setBalanceStatus(7.25);
    QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("availableText"))),
             QStringLiteral("Available to send: 7.25 VLY"));
    // Puts back what the chain really holds, since the same wallet serves the tests that follow.
    ui.wallet().stateMonitoring()->setBalanceStatus(12.5);
}

void TestSendScreen::acceptedCoinSendShowsTheIdAndEmptiesBothAddresses()
{
    WalletUi &ui = m_world.ui();
    // An address typed on the other tab and an asset chosen earlier go too.
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *assetsAddress = findBelow(m_page, QStringLiteral("assetsAddressField"));
    assetsAddress->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    // Makes sure there is something to empty; otherwise the check for an empty field after the
    // send would prove nothing.
    QCOMPARE(WalletUi::textOf(assetsAddress), m_world.destination());
    // The choice is written straight into the model, without the popup. Which asset row 0 holds
    // does not matter here, only that one is selected when the coins are sent.
    QAbstractItemModel *selection = sendViewModel()->assetsSelectionModel();
    QVERIFY(selection->setData(selection->index(0, 0), 1, Models::AssetsSelectionModel::SelectedCountRole));
    QVERIFY(sendViewModel()->hasSelectedAssets());

    ui.click(findBelow(m_page, QStringLiteral("coinsTabButton")));
    ui.settle();
    QQuickItem *address = findBelow(m_page, QStringLiteral("coinsAddressField"));
    QQuickItem *amount = findBelow(m_page, QStringLiteral("coinsAmountField"));
    address->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    amount->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("1.5"));
    // An asset is selected at this moment, but the coins tab is in front, so the press has to
    // produce a coin send.
    ui.click(findBelow(m_page, QStringLiteral("sendButton")));

    // One transaction over the coin output, paying 1.5 to the destination and the rest back.
    bitcoin::transaction tx;
    // "coins 0" names the funding transaction of the one coin output the world was given; that
    // output pays the wallet's own script.
    expectOneBroadcast(QStringLiteral("coins 0"), m_world.ownScript(), tx);
    // A failed check in the helper returned only from the helper. Going on would index the outputs
    // of an empty transaction.
    if (QTest::currentTestFailed())
        return;
    // Payment first, change second; the checks below rely on that order.
    QCOMPARE(tx.outputs().size(), size_t(2));
    QCOMPARE(quint64(tx.outputs()[0].value()), quint64(150000000));
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()),
             SendTestChain::PayKeyHashScript(m_world.destinationHash()));
    // The change: 1250000000 - 150000000 = 1100000000, with nothing taken off because the fee is
    // 0.
    QCOMPARE(quint64(tx.outputs()[1].value()), quint64(1100000000));
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[1].script()), m_world.ownScript());

    // Both addresses are emptied and the selection reset; the amount stays.
    QCOMPARE(WalletUi::textOf(address), QString());
    QCOMPARE(WalletUi::textOf(assetsAddress), QString());
    QCOMPARE(WalletUi::textOf(amount), QStringLiteral("1.5"));
    // The asset was not part of this send, yet an accepted send clears the whole selection.
    QVERIFY(!sendViewModel()->hasSelectedAssets());
    QCOMPARE(ui.wallet().sendPage()->coinsSendAddress(), QString());

    // "OK" closes the popup and it is gone.
    ui.click(ui.find(QStringLiteral("successPopupOkButton")));
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("successPopupText")).isEmpty(), 5000);
}

void TestSendScreen::refusedSendShowsTheErrorOnARedBadge_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << "bad-txns-inputs-missingorspent";
    // A server's text is shown as it is: its markup is neither drawn nor made a link.
    QTest::newRow("bold markup") << "<b>x</b>";
    QTest::newRow("link markup") << "<a href=\"https://example.invalid/\">update here</a>";
}

void TestSendScreen::refusedSendShowsTheErrorOnARedBadge()
{
    QFETCH(QString, refusal);
    WalletUi &ui = m_world.ui();
    // Takes the place of the accepting handler for this row; `init` installs that one again before
    // the next.
    m_world.electrum().SetError(kBroadcastMethod, -26, refusal);
    QQuickItem *address = findBelow(m_page, QStringLiteral("coinsAddressField"));
    address->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    findBelow(m_page, QStringLiteral("coinsAmountField"))->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("2"));
    ui.click(findBelow(m_page, QStringLiteral("sendButton")));

    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);
    // This alone does not settle how the text is drawn: a QML Text keeps its source string in
    // `text` even when it renders it as markup. The width and link checks below cover that.
    QCOMPARE(WalletUi::textOf(text), refusal);
    // As wide as the literal characters are in the label's font; drawn as markup, "<b>x</b>"
    // would be one bold letter wide.
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    // The tolerance of 2 leaves room for rounding between the two measurements and is far less
    // than the width of the tags.
    QVERIFY2(qAbs(text->property("contentWidth").toReal() - metrics.horizontalAdvance(refusal)) < 2,
             qPrintable(QStringLiteral("drawn %1 wide, the text is %2")
                            .arg(text->property("contentWidth").toReal())
                            .arg(metrics.horizontalAdvance(refusal))));
    // No link anywhere along the line.
    for (qreal x = 0; x < text->width(); x += 4) {
        QString link;
        // linkAt() gives an empty string where there is no link. The middle of the height is
        // probed because the text stands on one line.
        QVERIFY(QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                          Q_ARG(qreal, text->height() / 2)));
        QCOMPARE(link, QString());
    }
    QCOMPARE(colorOf(ui.find(QStringLiteral("successPopupBadge"))), kRed);
    // Nothing was sent, so the address stays for another try.
    QCOMPARE(WalletUi::textOf(address), m_world.destination());
    // A refusal must release the lock that the press has set, or a second try would need a new
    // visit.
    QVERIFY(findBelow(m_page, QStringLiteral("sendButton"))->isEnabled());
}

void TestSendScreen::sendButtonSendsOncePerPress()
{
    WalletUi &ui = m_world.ui();
    // Without an answer the send stays under way for as long as the test likes, so the presses
    // below meet a locked button and not a finished send.
    holdBroadcasts();
    SendPage *send = ui.wallet().sendPage();
    // Connected before the first press, so it counts each success of the whole test, including one
    // from a send that should not have started.
    QSignalSpy successes(send, &SendPage::sendSuccess);
    findBelow(m_page, QStringLiteral("coinsAddressField"))->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    findBelow(m_page, QStringLiteral("coinsAmountField"))->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("1"));
    QQuickItem *button = findBelow(m_page, QStringLiteral("sendButton"));
    ui.click(button);
    // Checked without waiting: the lock has to be set within the press itself. If it came later,
    // the next click could start a second send.
    QVERIFY(!button->isEnabled());
    // The second press falls before the broadcast is known to have arrived, the third one after
    // it, so both stages of a running send are covered.
    ui.click(button);
    // `m_held` is null until the handler stores the request, which makes it the sign that the
    // broadcast has reached the server.
    QTRY_VERIFY_WITH_TIMEOUT(!m_held.is_null(), 15000);
    ui.click(button);
    // A press that started a send would have set the lock at once; the pause only gives a
    // wrongly started task the time to reach the server, so a correct wallet passes on any load.
    QTest::qWait(300);
    QCOMPARE(m_world.electrum().ReceivedRequests(kBroadcastMethod).size(), 1);
    QVERIFY(!button->isEnabled());

    // Only now does the server answer, with the id of the very transaction it held.
    m_world.electrum().SendLine(broadcastAnswer(m_held, true));
    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);
    QCOMPARE(WalletUi::textOf(text), QStringLiteral("Tx hash: ") + broadcastTxId(m_held));
    // By the time the popup shows, the button must be free again.
    QVERIFY(button->isEnabled());
    QCOMPARE(successes.size(), 1);
    QCOMPARE(m_world.electrum().ReceivedRequests(kBroadcastMethod).size(), 1);
}

void TestSendScreen::holdBroadcasts()
{
    // Replying with nothing leaves the request open until a test passes `broadcastAnswer` to
    // SendLine. A second broadcast would overwrite the first one in `m_held`, so tests also count
    // the received requests.
    m_world.electrum().SetHandler(kBroadcastMethod, [this](const nlohmann::json &request) {
        m_held = request;
        return ElectrumReply::None();
    });
}

// A paste is taken or refused as a whole, unlike typing, where single keys are dropped: "1,000"
// typed leaves 1000, but pasted it leaves the field empty.
void TestSendScreen::pastedAmountIsCheckedLikeATypedOne_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain decimals") << "2.75"
                                    << "2.75";
    QTest::newRow("digit grouping") << "1,000"
                                    << "";
    QTest::newRow("comma as the point") << "2,5"
                                        << "";
    QTest::newRow("spaces") << " 1 000 "
                            << "";
    QTest::newRow("exponent") << "1e3"
                              << "";
    QTest::newRow("sign") << "+5"
                          << "";
}

void TestSendScreen::pastedAmountIsCheckedLikeATypedOne()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    WalletUi &ui = m_world.ui();
    QQuickItem *amount = findBelow(m_page, QStringLiteral("coinsAmountField"));
    amount->forceActiveFocus();
    // Goes through the real clipboard and the platform's own paste shortcut, so the text takes the
    // same way into the field as a user's.
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(ui.window(), QKeySequence::Paste);
    QCOMPARE(WalletUi::textOf(amount), kept);
    QCOMPARE(ui.wallet().sendPage()->coinsAmount(), kept);
    // For a refused paste `kept` is empty and the line reads just " VLY", without a 0.
    QCOMPARE(WalletUi::textOf(findBelow(m_page, QStringLiteral("totalText"))), kept + QStringLiteral(" VLY"));
}

void TestSendScreen::outcomeOfASendLeftBehindShowsOnTheNextVisit_data()
{
    // One row for each way the server can decide; the test branches on it where the two outcomes
    // differ.
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestSendScreen::outcomeOfASendLeftBehindShowsOnTheNextVisit()
{
    QFETCH(bool, accepted);
    WalletUi &ui = m_world.ui();
    // The wallet's object, not the page's, so it can still be asked about the send after the page
    // is gone.
    SendPage *send = ui.wallet().sendPage();
    holdBroadcasts();
    prepareAssetSend(QStringLiteral("CARDA"), 2);
    ui.click(findBelow(m_page, QStringLiteral("sendButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_held.is_null(), 15000);
    // The rest only means something if the send is still running when the page is left.
    QVERIFY(send->sending());

    // The user leaves while the server still decides.
    QVERIFY2(m_world.goBack(), qPrintable(m_world.failure()));
    // The answer must not come before the old page is gone, or that page could still show the
    // popup and use up the outcome.
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("sendPage")).isEmpty(), 5000);
    m_world.electrum().SendLine(broadcastAnswer(m_held, accepted));
    QTRY_VERIFY_WITH_TIMEOUT(!send->sending(), 15000);
    // With no page open the outcome has to be kept. The next line makes sure it was not shown over
    // the wallet menu instead.
    QVERIFY(send->hasOutcome());
    QVERIFY(ui.findAll(QStringLiteral("successPopupText")).isEmpty());

    // The next visit shows it, and only once.
    m_page = openSendPage();
    QVERIFY2(m_page != nullptr, qPrintable(m_world.failure()));
    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);
    QCOMPARE(ui.findAll(QStringLiteral("successPopupText")).size(), 1);
    // Showing the outcome uses it up, so a third visit would not bring the popup back.
    QVERIFY(!send->hasOutcome());
    if (accepted) {
        QVERIFY(WalletUi::textOf(text).startsWith(QStringLiteral("Tx hash: ")));
        QCOMPARE(colorOf(ui.find(QStringLiteral("successPopupBadge"))), kGreen);
        // The assets went, so they are no longer chosen.
        QVERIFY(!sendViewModel()->hasSelectedAssets());
    } else {
        QCOMPARE(WalletUi::textOf(text), QStringLiteral("bad-txns-inputs-missingorspent"));
        QCOMPARE(colorOf(ui.find(QStringLiteral("successPopupBadge"))), kRed);
        // A refused send leaves the choice as it was, even across two visits, so the user can try
        // again without choosing anew.
        QCOMPARE(sendViewModel()->selectedAssets(), (QVariantMap {{QStringLiteral("CARDA"), 2u}}));
    }
    QVERIFY(findBelow(m_page, QStringLiteral("sendButton"))->isEnabled());
    // Coming back to the page must not have sent anything a second time.
    QCOMPARE(m_world.electrum().ReceivedRequests(kBroadcastMethod).size(), 1);
}

void TestSendScreen::visitDuringAnEarlierSendCannotSendAndKeepsItsFields()
{
    WalletUi &ui = m_world.ui();
    SendPage *send = ui.wallet().sendPage();
    holdBroadcasts();
    // The first visit sends 1 VLY to the destination. The second visit below types another address
    // and another amount, so that the two cannot be confused.
    findBelow(m_page, QStringLiteral("coinsAddressField"))->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    findBelow(m_page, QStringLiteral("coinsAmountField"))->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("1"));
    ui.click(findBelow(m_page, QStringLiteral("sendButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_held.is_null(), 15000);
    QVERIFY2(m_world.goBack(), qPrintable(m_world.failure()));
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("sendPage")).isEmpty(), 5000);

    // A new visit while the first send runs: "SEND" is locked on both tabs.
    m_page = openSendPage();
    QVERIFY2(m_page != nullptr, qPrintable(m_world.failure()));
    QQuickItem *button = findBelow(m_page, QStringLiteral("sendButton"));
    QQuickItem *address = findBelow(m_page, QStringLiteral("coinsAddressField"));
    QVERIFY(!button->isEnabled());
    address->forceActiveFocus();
    // The wallet's own address differs from the first send's destination, so the checks at the end
    // can tell which of the two is in the field.
    typeKeys(ui.window(), m_world.ownAddress());
    findBelow(m_page, QStringLiteral("coinsAmountField"))->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("2"));
    ui.click(button);
    // Even a call that bypasses the button starts nothing, and its refusal leaves the running
    // send's lock in place.
    send->sendVly();
    // Checked right after the direct call: its refusal must not clear the flag that belongs to the
    // first send.
    QVERIFY(send->sending());

    // The first send's outcome shows here; what was typed here was not sent and stays.
    m_world.electrum().SendLine(broadcastAnswer(m_held, true));
    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);
    QVERIFY(WalletUi::textOf(text).startsWith(QStringLiteral("Tx hash: ")));
    // An accepted send normally empties the address fields. Here the address was typed after that
    // send had started, so it must be left alone.
    QCOMPARE(WalletUi::textOf(address), m_world.ownAddress());
    QCOMPARE(send->coinsSendAddress(), m_world.ownAddress());
    QCOMPARE(m_world.electrum().ReceivedRequests(kBroadcastMethod).size(), 1);
    QList<bitcoin::transaction> sent;
    QVERIFY(broadcasts(m_world.electrum(), sent));
    // 100000000 units are the 1 VLY of the first visit; the 2 typed in the second one would read
    // 200000000.
    QCOMPARE(quint64(sent.constFirst().outputs()[0].value()), quint64(100000000));
    // The end of the first send also frees the button of a page that did not start it.
    QVERIFY(button->isEnabled());
}

void TestSendScreen::assetsPopupChoosesAssetsAndCounts()
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *chooser = findBelow(m_page, QStringLiteral("assetsChooser"));
    // The assets area shows one of two pages: the chooser while nothing is selected, the pane with
    // the chosen assets otherwise.
    QVERIFY(inView(findBelow(m_page, QStringLiteral("assetsArea")), chooser));
    QCOMPARE(chooser->property("displayText").toString(), QStringLiteral("Select asset"));

    QQuickItem *popup = openAssetsPopup(chooser);
    QVERIFY(popup != nullptr);
    QQuickItem *save = findBelow(popup, QStringLiteral("saveAssetsButton"));
    // Nothing is chosen yet, so there is nothing to save.
    QVERIFY(!save->isEnabled());
    selectInPopup(QStringLiteral("CARDA"), 2);
    QVERIFY(save->isEnabled());
    // Stepping a count down to 0 takes the asset out of the choice again.
    selectInPopup(QStringLiteral("CARDB"), 1);
    QQuickItem *spinB = findBelow(popupRow(QStringLiteral("CARDB")), QStringLiteral("assetCountSpinBox"));
    // CARDB stands at 1, so a single press on the down indicator brings it to 0.
    ui.click(spinB->property("down").value<QObject *>()->property("indicator").value<QQuickItem *>());
    QTRY_VERIFY(!spinB->isVisible());
    QVERIFY(!findBelow(popupRow(QStringLiteral("CARDB")), QStringLiteral("assetRadioButton"))
                 ->property("checked")
                 .toBool());
    // The helper insists on a hidden count box and a start at 1, so this also shows that the row
    // went back to its unchosen state and can be chosen again.
    selectInPopup(QStringLiteral("CARDB"), 1);
    // Comparing the whole map also rules out stray entries, such as an asset left in it with a
    // count of 0.
    QCOMPARE(sendViewModel()->selectedAssets(),
             (QVariantMap {{QStringLiteral("CARDA"), 2u}, {QStringLiteral("CARDB"), 1u}}));

    ui.click(save);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    // The area slides from chooser to pane; asked during the slide, `inView` could be true for
    // both.
    ui.settle();
    QQuickItem *area = findBelow(m_page, QStringLiteral("assetsArea"));
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QVERIFY(inView(area, pane));
    QVERIFY(!inView(area, chooser));
    // Keyed by name, so the check does not depend on the order of the rows in the pane.
    QMap<QString, QString> shown;
    for (QQuickItem *row : findAllBelow(pane, QStringLiteral("selectedAssetRow")))
        shown.insert(WalletUi::textOf(findBelow(row, QStringLiteral("selectedAssetName"))),
                     WalletUi::textOf(findBelow(row, QStringLiteral("selectedAssetCount"))));
    QCOMPARE(shown,
             (QMap<QString, QString> {{QStringLiteral("CARDA"), QStringLiteral("x2")},
                                      {QStringLiteral("CARDB"), QStringLiteral("x1")}}));

    // "EDIT" opens the popup again with the same counts; Escape keeps them and the pane.
    popup = openAssetsPopup(findBelow(pane, QStringLiteral("editAssetsButton")));
    QVERIFY(popup != nullptr);
    QCOMPARE(findBelow(popupRow(QStringLiteral("CARDA")), QStringLiteral("assetCountSpinBox"))
                 ->property("value")
                 .toInt(),
             2);
    QCOMPARE(findBelow(popupRow(QStringLiteral("CARDB")), QStringLiteral("assetCountSpinBox"))
                 ->property("value")
                 .toInt(),
             1);
    // Escape only closes the popup, while the cancel button also empties the selection, as the
    // next test checks.
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    QVERIFY(sendViewModel()->hasSelectedAssets());
    ui.settle();
    QVERIFY(inView(area, pane));
}

void TestSendScreen::cancellingThePopupClearsTheSelection()
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *chooser = findBelow(m_page, QStringLiteral("assetsChooser"));
    QQuickItem *popup = openAssetsPopup(chooser);
    QVERIFY(popup != nullptr);
    // The choice is saved first, so cancelling later has something saved to take away.
    selectInPopup(QStringLiteral("CARDA"), 3);
    ui.click(findBelow(popup, QStringLiteral("saveAssetsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    ui.settle();
    QQuickItem *area = findBelow(m_page, QStringLiteral("assetsArea"));
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QVERIFY(inView(area, pane));

    popup = openAssetsPopup(findBelow(pane, QStringLiteral("editAssetsButton")));
    QVERIFY(popup != nullptr);
    // Cancel clears the whole selection, the saved 3 of CARDA included, and not just what changed
    // since "EDIT".
    ui.click(findBelow(popup, QStringLiteral("cancelAssetsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    ui.settle();
    QVERIFY(!sendViewModel()->hasSelectedAssets());
    QCOMPARE(sendViewModel()->selectedAssets(), QVariantMap());
    // With nothing selected the area has to return to the chooser; staying on the pane would show
    // an empty list.
    QVERIFY(inView(area, chooser));
    QVERIFY(!inView(area, pane));
}

void TestSendScreen::acceptedAssetSendCarriesThePayload()
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *popup = openAssetsPopup(findBelow(m_page, QStringLiteral("assetsChooser")));
    QVERIFY(popup != nullptr);
    // Fewer than the 5 held, so the transaction needs a second output for the change.
    selectInPopup(QStringLiteral("CARDA"), 2);
    ui.click(findBelow(popup, QStringLiteral("saveAssetsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    QQuickItem *address = findBelow(m_page, QStringLiteral("assetsAddressField"));
    address->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    ui.click(findBelow(m_page, QStringLiteral("sendButton")));

    // One transaction signed over the whole asset script of the spent output: two of CARDA to
    // the destination, the other three back to the wallet.
    bitcoin::transaction tx;
    // The output spent is the asset's own. Its script carries the asset payload, and the signature
    // has to cover all of it, so the script is passed as funded and not as the wallet's plain one.
    expectOneBroadcast(QStringLiteral("CARDA"), m_world.fundingScript(QStringLiteral("CARDA")), tx);
    if (QTest::currentTestFailed())
        return;
    // Both outputs must carry the issue id of the funded asset; the same name under another id
    // would not match the expected bytes.
    const QString issue = MainWorld::issueId(QStringLiteral("CARDA"));
    QCOMPARE(tx.outputs().size(), size_t(2));
    // Comparing the full script bytes checks the receiver, the asset, its quantity and its issue
    // id in one step.
    QCOMPARE(
        SendTestChain::ScriptBytes(tx.outputs()[0].script()),
        SendTestChain::AssetScript(m_world.destinationHash(),
                                   SendTestChain::Payload({Holding {QStringLiteral("CARDA"), 2, issue}})));
    QCOMPARE(
        SendTestChain::ScriptBytes(tx.outputs()[1].script()),
        SendTestChain::AssetScript(m_world.ownKeyHash(),
                                   SendTestChain::Payload({Holding {QStringLiteral("CARDA"), 3, issue}})));

    // The address is emptied and the selection reset; the pane stays, now empty.
    QCOMPARE(WalletUi::textOf(address), QString());
    QVERIFY(!sendViewModel()->hasSelectedAssets());
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    // Unlike after a cancel, the area does not return to the chooser here.
    QVERIFY(inView(findBelow(m_page, QStringLiteral("assetsArea")), pane));
    // Retried, since the rows may leave the list a little later than the selection is reset.
    QTRY_COMPARE(findAllBelow(pane, QStringLiteral("selectedAssetRow")).size(), 0);
}

// Brings the assets tab to the point just before "SEND", so the caller decides when the send
// starts. It opens the popup through the chooser and therefore needs an empty selection.
void TestSendScreen::prepareAssetSend(const QString &name, int count)
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *popup = openAssetsPopup(findBelow(m_page, QStringLiteral("assetsChooser")));
    QVERIFY(popup != nullptr);
    selectInPopup(name, count);
    ui.click(findBelow(popup, QStringLiteral("saveAssetsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    findBelow(m_page, QStringLiteral("assetsAddressField"))->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
}

// Reads the wallet's model and sorts the names, so a comparison does not depend on the order the
// assets arrived in.
QStringList TestSendScreen::shownAssetNames()
{
    QStringList names;
    const QAbstractItemModel *model = m_world.ui().wallet().assetsModel();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data(Models::AssetsModel::NameRole).toString();
    names.sort();
    return names;
}

// Changes what the chain holds and waits until the wallet has followed. False means that it did
// not catch up.
bool TestSendScreen::holdAssets(const QList<ChainAsset> &assets)
{
    QStringList expected;
    for (const ChainAsset &asset : assets)
        expected << asset.name;
    expected.sort();
    // The chain is changed before it is announced, so that a wallet asking on the announcement
    // already gets the new state.
    m_world.setAssets(assets);
    m_world.announceChange();
    // The wait goes by names alone. Quantities are not compared, so a set with the same names but
    // other numbers would pass here at once and rest on the sync below.
    if (!QTest::qWaitFor([&] { return shownAssetNames() == expected; }, 15000))
        return false;
    // The names can appear while the sync is still going on; the tests start from a wallet at
    // rest.
    return m_world.settleSync();
}

void TestSendScreen::heldSelectionIsAlwaysShown()
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *area = findBelow(m_page, QStringLiteral("assetsArea"));
    QQuickItem *chooser = findBelow(m_page, QStringLiteral("assetsChooser"));
    QQuickItem *sendButton = findBelow(m_page, QStringLiteral("sendButton"));
    // Nothing chosen: nothing to send.
    QVERIFY(!sendButton->isEnabled());

    // Chosen in the popup, then left with Escape: what "SEND" would send is on screen.
    QQuickItem *popup = openAssetsPopup(chooser);
    QVERIFY(popup != nullptr);
    // Already held by the view model at this point, although nothing has been saved.
    selectInPopup(QStringLiteral("CARDB"), 2);
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    ui.settle();
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QVERIFY(inView(area, pane));
    QVERIFY(!inView(area, chooser));
    QList<QQuickItem *> rows = findAllBelow(pane, QStringLiteral("selectedAssetRow"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(WalletUi::textOf(findBelow(rows.constFirst(), QStringLiteral("selectedAssetCount"))),
             QStringLiteral("x2"));
    QVERIFY(sendButton->isEnabled());

    // A new visit finds the selection where it left it.
    QVERIFY2(m_world.goBack(), qPrintable(m_world.failure()));
    // The old page must be gone first, and with it every item found on it; all of them are looked
    // up again below.
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("sendPage")).isEmpty(), 5000);
    m_page = openSendPage();
    QVERIFY2(m_page != nullptr, qPrintable(m_world.failure()));
    // A new visit starts on the coins tab, even with assets selected.
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    area = findBelow(m_page, QStringLiteral("assetsArea"));
    pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QVERIFY(inView(area, pane));
    QVERIFY(!inView(area, findBelow(m_page, QStringLiteral("assetsChooser"))));
    rows = findAllBelow(pane, QStringLiteral("selectedAssetRow"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(WalletUi::textOf(findBelow(rows.constFirst(), QStringLiteral("selectedAssetName"))),
             QStringLiteral("CARDB"));
}

void TestSendScreen::manySelectedAssetsScrollInsideThePane()
{
    WalletUi &ui = m_world.ui();
    QList<ChainAsset> five;
    // MANY0 to MANY4 with quantities 1 to 5, so each of them holds at least the one that is chosen
    // below.
    for (int i = 0; i < 5; ++i)
        five << ChainAsset {QStringLiteral("MANY%1").arg(i), 1 + i, i, QColor(QStringLiteral("#336699"))};
    QVERIFY(holdAssets(five));
    // A failing check returns from the test early, so the starting assets are put back by a guard
    // and not by a last line that might not be reached.
    auto restore = qScopeGuard([this] { QVERIFY(holdAssets(startingAssets())); });
    // Written through the model, which spares five rounds in the popup; only the pane matters
    // here.
    QAbstractItemModel *selection = sendViewModel()->assetsSelectionModel();
    for (int row = 0; row < selection->rowCount(); ++row)
        QVERIFY(
            selection->setData(selection->index(row, 0), 1, Models::AssetsSelectionModel::SelectedCountRole));
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *area = findBelow(m_page, QStringLiteral("assetsArea"));
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QQuickItem *list = findBelow(pane, QStringLiteral("selectedAssetsList"));
    QVERIFY(inView(area, pane));
    // The area has a fixed upper limit, so more assets must not push the rest of the page down.
    QVERIFY(area->height() <= 320);
    QCOMPARE(list->property("count").toInt(), 5);
    // The content has to be taller than the list; otherwise all rows would show at once and there
    // would be nothing to scroll.
    QVERIFY(list->height() < list->property("contentHeight").toReal());

    // The row at the list's lower edge, as the user sees it.
    const auto bottomRow = [list] {
        int row = -1;
        // indexAt() expects content coordinates, so the scroll position is added. The 1 taken off
        // keeps the point inside the list: unscrolled and 200 high, it asks at 199. Where no row
        // lies the result is -1, which the loop below treats as not there yet.
        const qreal y = list->property("contentY").toReal() + list->height() - 1;
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, list->width() / 2),
                                  Q_ARG(qreal, y));
        return row;
    };
    // The last of the five rows has index 4 and must still be out of sight before the wheel turns.
    QVERIFY(bottomRow() < 4);
    // The wheel over the list brings the last row into the pane.
    const QPointF centre = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    // The limit of 60 turns ends the loop when the list does not move; the check after it then
    // fails.
    for (int i = 0; i < 60 && bottomRow() != 4; ++i) {
        // An angle of -120 is one notch of a common wheel, turned towards the user, which scrolls
        // down. The event goes to the window with a position over the list, so the window has to
        // find the receiver as it does for a real wheel.
        QWheelEvent wheel(centre, ui.window()->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The view reads its speed from the time between turns of the wheel.
        wheel.setTimestamp(ulong(1000 + 500 * i));
        // Delivered before the call returns, so an event on the stack is enough.
        QCoreApplication::sendEvent(ui.window(), &wheel);
        // Each turn flicks the list; the next one comes once it has come to rest.
        QTRY_VERIFY_WITH_TIMEOUT(!list->property("moving").toBool(), 10000);
    }
    QCOMPARE(bottomRow(), 4);
    // The button lies outside the scrolled list and stays within reach however many assets are
    // chosen.
    QVERIFY(inView(area, findBelow(pane, QStringLiteral("editAssetsButton"))));
}

void TestSendScreen::quantityBeyondTheIntRangeCanBeCounted()
{
    WalletUi &ui = m_world.ui();
    // 3000000000 lies above the largest int, 2147483647. Cut down to 32 bits it would turn into
    // -1294967296, and a spin box with that as its upper end could not count up.
    QVERIFY(
        holdAssets({{QStringLiteral("HUGE"), Q_INT64_C(3000000000), 1, QColor(QStringLiteral("#8e44ad"))}}));
    auto restore = qScopeGuard([this] { QVERIFY(holdAssets(startingAssets())); });
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    QQuickItem *popup = openAssetsPopup(findBelow(m_page, QStringLiteral("assetsChooser")));
    QVERIFY(popup != nullptr);
    // Choosing it shows 1 and counts up from there.
    selectInPopup(QStringLiteral("HUGE"), 3);
    QQuickItem *spin = findBelow(popupRow(QStringLiteral("HUGE")), QStringLiteral("assetCountSpinBox"));
    // The `to` of a spin box is an int, so the quantity has to be capped at the largest one
    // instead of wrapping around.
    QCOMPARE(spin->property("to").toInt(), std::numeric_limits<int>::max());
    QCOMPARE(sendViewModel()->selectedAssets(), (QVariantMap {{QStringLiteral("HUGE"), 3u}}));
}

void TestSendScreen::walletWithoutAssetsOffersNothingToSend()
{
    WalletUi &ui = m_world.ui();
    // An empty list is a valid state to wait for: `holdAssets` returns once the model shows no
    // names.
    QVERIFY(holdAssets({}));
    auto restore = qScopeGuard([this] { QVERIFY(holdAssets(startingAssets())); });
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle();
    findBelow(m_page, QStringLiteral("assetsAddressField"))->forceActiveFocus();
    // With a destination typed in, the locked button cannot be put down to an empty address.
    typeKeys(ui.window(), m_world.destination());
    QQuickItem *sendButton = findBelow(m_page, QStringLiteral("sendButton"));
    QVERIFY(!sendButton->isEnabled());

    QQuickItem *popup = openAssetsPopup(findBelow(m_page, QStringLiteral("assetsChooser")));
    QVERIFY(popup != nullptr);
    QQuickItem *note = findBelow(popup, QStringLiteral("noAssetsText"));
    QVERIFY(note != nullptr);
    QVERIFY(note->isVisible());
    QCOMPARE(WalletUi::textOf(note), QStringLiteral("This wallet holds no assets to send."));
    // No rows at all, not even hidden ones, so the note is the only content in the rows' place.
    QVERIFY(ui.findAll(QStringLiteral("assetsPopupRow")).isEmpty());
    QVERIFY(!findBelow(popup, QStringLiteral("saveAssetsButton"))->isEnabled());
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    ui.settle();
    // The popup was left without a choice, so the area still shows the chooser.
    QVERIFY(inView(findBelow(m_page, QStringLiteral("assetsArea")),
                   findBelow(m_page, QStringLiteral("assetsChooser"))));

    // "SEND" stays locked: an empty asset send would go to the server for nothing.
    ui.click(sendButton);
    // As above: the pause can only let a fault show, never fail a correct wallet.
    QTest::qWait(300);
    // A press that started a send would still have it running or would have left a broadcast
    // behind; the two checks together cover both.
    QVERIFY(!ui.wallet().sendPage()->sending());
    QVERIFY(m_world.electrum().ReceivedRequests(kBroadcastMethod).isEmpty());
}

// The test class is defined in this source file, so its generated meta-object code has to be
// included after it; without that include the Q_OBJECT members would have no definition to link
// to.
QTEST_MAIN(TestSendScreen)
#include "tst_sendscreen.moc"
