// The send screen, driven through the program's own QML against the local Electrum server: the
// coins tab with its validators and sums, the assets tab with its chooser, popup and selected
// pane, and sends that the server accepts or refuses, checked on the transaction it received.

#include "mainworld.h"

#include "app/vlywallet.h"
#include "bitcoin/base16.h"
#include "bitcoin/transaction.h"
#include "core/monitoring/statemonitoring.h"
#include "core/pages/types/sendpage.h"
#include "models/assetsmodel.h"
#include "models/assetsselectionmodel.h"
#include "sendtestchain.h"
#include "viewmodel/sendviewmodel.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace vlywallet;
using namespace vlywallet::test;
using vlywallet::testing::ElectrumReply;
using vlywallet::testing::Holding;
using vlywallet::testing::SendTestChain;

namespace {

const QColor kGreen(QStringLiteral("#01FFA4"));
const QColor kRed(QStringLiteral("#E61826"));
const QString kBroadcastMethod = QStringLiteral("blockchain.transaction.broadcast");

/// The raw transactions of every broadcast the server received, decoded; false when one is not
/// a transaction.
bool broadcasts(testing::ElectrumTestServer &server, QList<bitcoin::transaction> &out)
{
    out.clear();
    for (const nlohmann::json &request : server.ReceivedRequests(kBroadcastMethod)) {
        bitcoin::data_chunk raw;
        bitcoin::transaction tx;
        if (!request.at("params").at(0).is_string()
            || !bitcoin::decode_base16(raw, request.at("params").at(0).get<std::string>()) || !tx.from_data(raw))
            return false;
        out << tx;
    }
    return true;
}

/// Whether a swipe view shows `item` (its pages stay alive, only one is in view).
bool inView(QQuickItem *area, QQuickItem *item)
{
    if (area == nullptr || item == nullptr)
        return false;
    const QRectF shown(0, 0, area->width(), area->height());
    return shown.intersects(item->mapRectToItem(area, QRectF(0, 0, item->width(), item->height())));
}

QColor colorOf(QQuickItem *item)
{
    return item != nullptr ? item->property("color").value<QColor>() : QColor();
}

} // namespace

class TestSendScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newPageClearsTheTextsOfAnEarlierVisit();
    void fieldsAcceptOnlyWhatTheirValidatorsAllow_data();
    void fieldsAcceptOnlyWhatTheirValidatorsAllow();
    void coinsTabShowsBalanceAndSums();
    void acceptedCoinSendShowsTheIdAndEmptiesBothAddresses();
    void refusedSendShowsTheErrorOnARedBadge();
    void sendButtonSendsOncePerPress();

    void assetsPopupChoosesAssetsAndCounts();
    void cancellingThePopupClearsTheSelection();
    void acceptedAssetSendCarriesThePayload();

private:
    QQuickItem *openSendPage();
    QQuickItem *openAssetsPopup(QQuickItem *opener);
    QQuickItem *popupRow(const QString &name);
    void selectInPopup(const QString &name, int count);
    QQuickItem *resultPopup();
    void expectOneBroadcast(const QString &funding, const QByteArray &fundingScript, bitcoin::transaction &tx);
    ViewModel::SendViewModel *sendViewModel() { return m_world.ui().wallet().sendViewModel(); }

    MainWorld m_world;
    QQuickItem *m_page{nullptr};
};

void TestSendScreen::initTestCase()
{
    m_world.addCoins(1250000000);
    m_world.addAsset({QStringLiteral("CARDA"), 5, 3, QColor(QStringLiteral("#c0392b"))});
    m_world.addAsset({QStringLiteral("CARDB"), 3, 2, QColor(QStringLiteral("#2e86de"))});
    QVERIFY2(m_world.start(), qPrintable(m_world.failure()));
    QVERIFY2(m_world.openWallet(), qPrintable(m_world.failure()));
    QCOMPARE(m_world.ui().wallet().assetsModel()->rowCount(), 2);
}

void TestSendScreen::init()
{
    m_world.electrum().SetHandler(kBroadcastMethod, &SendTestChain::AnswerWithTxId);
    m_world.electrum().ClearReceived();
    sendViewModel()->resetSelection();
    m_page = openSendPage();
    QVERIFY2(m_page != nullptr, qPrintable(m_world.failure()));
}

void TestSendScreen::cleanup()
{
    WalletUi &ui = m_world.ui();
    // Whatever popup is left, then back to the wallet menu.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTest::qWait(50);
    }
    QQuickItem *menu = ui.find(QStringLiteral("walletMenuPage"));
    if (menu == nullptr || !menu->isVisible())
        m_world.goBack();
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("sendPage")).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("successPopupText")).isEmpty(), 5000);
    const QStringList warnings = ui.qmlWarnings();
    ui.clearQmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

QQuickItem *TestSendScreen::openSendPage()
{
    return m_world.openPage(QStringLiteral("sendMenuButton"), QStringLiteral("sendPage"));
}

QQuickItem *TestSendScreen::openAssetsPopup(QQuickItem *opener)
{
    m_world.ui().click(opener);
    QQuickItem *popup = m_world.ui().waitFor(QStringLiteral("assetsPopup"));
    m_world.ui().settle(300);
    return popup;
}

QQuickItem *TestSendScreen::popupRow(const QString &name)
{
    const auto rows = m_world.ui().findAll(QStringLiteral("assetsPopupRow"));
    for (QQuickItem *row : rows) {
        if (row->isVisible() && row->property("name").toString() == name)
            return row;
    }
    return nullptr;
}

void TestSendScreen::selectInPopup(const QString &name, int count)
{
    WalletUi &ui = m_world.ui();
    QQuickItem *row = popupRow(name);
    QVERIFY2(row != nullptr, qPrintable(name));
    QQuickItem *spin = findBelow(row, QStringLiteral("assetCountSpinBox"));
    QVERIFY(spin != nullptr);
    QVERIFY(!spin->isVisible());
    ui.click(row);
    QTRY_VERIFY(spin->isVisible());
    QCOMPARE(spin->property("value").toInt(), 1);
    QVERIFY(findBelow(row, QStringLiteral("assetRadioButton"))->property("checked").toBool());
    QQuickItem *up = spin->property("up").value<QObject *>()->property("indicator").value<QQuickItem *>();
    QVERIFY(up != nullptr);
    for (int i = 1; i < count; ++i)
        ui.click(up);
    QCOMPARE(spin->property("value").toInt(), count);
    // Pressing a chosen row, or its radio button, again changes nothing.
    ui.click(row);
    ui.click(findBelow(row, QStringLiteral("assetRadioButton")));
    QCOMPARE(spin->property("value").toInt(), count);
    QCOMPARE(sendViewModel()->selectedAssets().value(name).toInt(), count);
}

QQuickItem *TestSendScreen::resultPopup()
{
    QQuickItem *text = m_world.ui().waitFor(QStringLiteral("successPopupText"), 30000);
    m_world.ui().settle(300);
    return text;
}

// The success popup with the server's transaction id, and the one transaction the server got:
// one input, spending output 0 of `funding` (of `fundingScript`), signed by the wallet's key.
void TestSendScreen::expectOneBroadcast(const QString &funding, const QByteArray &fundingScript,
                                        bitcoin::transaction &tx)
{
    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);

    QList<bitcoin::transaction> sent;
    QVERIFY(broadcasts(m_world.electrum(), sent));
    QCOMPARE(sent.size(), 1);
    tx = sent.constFirst();
    const auto raw = m_world.electrum().ReceivedRequests(kBroadcastMethod).constFirst().at("params").at(0);
    const QString txid = SendTestChain::RawTxId(QString::fromStdString(raw.get<std::string>()));
    QCOMPARE(textOf(text), QStringLiteral("Tx hash: ") + txid);
    QCOMPARE(colorOf(m_world.ui().find(QStringLiteral("successPopupBadge"))), kGreen);
    QCOMPARE(tx.inputs().size(), size_t(1));
    QString why;
    QVERIFY2(SendTestChain::CheckInput(tx, 0, m_world.fundingTxid(funding), 0, fundingScript, m_world.publicKey(), why),
             qPrintable(why));
}

void TestSendScreen::newPageClearsTheTextsOfAnEarlierVisit()
{
    QVERIFY(m_world.goBack());
    SendPage *send = m_world.ui().wallet().sendPage();
    send->setCoinsSendAddress(m_world.destination());
    send->setCoinsAmount(QStringLiteral("2"));
    send->setAssetsSendAddress(m_world.destination());
    m_page = openSendPage();
    QVERIFY2(m_page != nullptr, qPrintable(m_world.failure()));
    // "SEND" can only send what the page shows, and it shows empty fields.
    QCOMPARE(textOf(findBelow(m_page, QStringLiteral("coinsAddressField"))), QString());
    QCOMPARE(send->coinsSendAddress(), QString());
    QCOMPARE(send->coinsAmount(), QString());
    QCOMPARE(send->assetsSendAddress(), QString());
}

void TestSendScreen::fieldsAcceptOnlyWhatTheirValidatorsAllow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    const QString address38 = QStringLiteral("1abcdefghijkmnopqrstuvwxyzABCDEFGHJKLM");
    QCOMPARE(address38.size(), 38);
    for (const char *field : {"coinsAddressField", "assetsAddressField"}) {
        const QString name = QString::fromLatin1(field);
        QTest::newRow(qPrintable(name + QStringLiteral(": no 39th character")))
            << name << address38 + QStringLiteral("N") << address38;
        QTest::newRow(qPrintable(name + QStringLiteral(": no upper-case O or I")))
            << name << QStringLiteral("abOcIdo1") << QStringLiteral("abcdo1");
        QTest::newRow(qPrintable(name + QStringLiteral(": no punctuation"))) << name << QStringLiteral("ab-c d.e")
                                                                             << QStringLiteral("abcde");
    }
    QTest::newRow("amount: no ninth decimal") << "coinsAmountField" << "1.123456789" << "1.12345678";
    QTest::newRow("amount: no letters") << "coinsAmountField" << "1x5" << "15";
    QTest::newRow("amount: en_US digit grouping") << "coinsAmountField" << "1,000.5" << "1,000.5";
    QTest::newRow("amount: no minus") << "coinsAmountField" << "-2" << "2";
}

void TestSendScreen::fieldsAcceptOnlyWhatTheirValidatorsAllow()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    WalletUi &ui = m_world.ui();
    if (field == QLatin1String("assetsAddressField")) {
        ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
        ui.settle(300);
    }
    QQuickItem *input = findBelow(m_page, field);
    QVERIFY(inView(findBelow(m_page, QStringLiteral("sendTabView")), input));
    input->forceActiveFocus();
    typeKeys(ui.window(), typed);
    QCOMPARE(textOf(input), kept);

    // Each change reaches the send object as it is.
    SendPage *send = ui.wallet().sendPage();
    const QString written = field == QLatin1String("coinsAddressField")    ? send->coinsSendAddress()
                            : field == QLatin1String("assetsAddressField") ? send->assetsSendAddress()
                                                                           : send->coinsAmount();
    QCOMPARE(written, kept);
}

void TestSendScreen::coinsTabShowsBalanceAndSums()
{
    WalletUi &ui = m_world.ui();
    QVERIFY(findBelow(m_page, QStringLiteral("coinsTabButton"))->property("checked").toBool());
    QCOMPARE(textOf(findBelow(m_page, QStringLiteral("availableText"))), QStringLiteral("Available to send: 12.5 VLY"));
    QQuickItem *amount = findBelow(m_page, QStringLiteral("coinsAmountField"));
    amount->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("1.5"));
    QCOMPARE(textOf(findBelow(m_page, QStringLiteral("sendAmountText"))), QStringLiteral("1.5 VLY"));
    QCOMPARE(textOf(findBelow(m_page, QStringLiteral("feeText"))), QStringLiteral("0 VLY"));
    QCOMPARE(textOf(findBelow(m_page, QStringLiteral("totalText"))), QStringLiteral("1.5 VLY"));

    // The balance line follows the wallet's balance.
    ui.wallet().stateMonitoring()->setBalanceStatus(7.25);
    QCOMPARE(textOf(findBelow(m_page, QStringLiteral("availableText"))), QStringLiteral("Available to send: 7.25 VLY"));
    ui.wallet().stateMonitoring()->setBalanceStatus(12.5);
}

void TestSendScreen::acceptedCoinSendShowsTheIdAndEmptiesBothAddresses()
{
    WalletUi &ui = m_world.ui();
    // An address typed on the other tab and an asset chosen earlier go too.
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle(300);
    QQuickItem *assetsAddress = findBelow(m_page, QStringLiteral("assetsAddressField"));
    assetsAddress->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    QCOMPARE(textOf(assetsAddress), m_world.destination());
    QAbstractItemModel *selection = sendViewModel()->assetsSelectionModel();
    QVERIFY(selection->setData(selection->index(0, 0), 1, Models::AssetsSelectionModel::SelectedCountRole));
    QVERIFY(sendViewModel()->hasSelectedAssets());

    ui.click(findBelow(m_page, QStringLiteral("coinsTabButton")));
    ui.settle(300);
    QQuickItem *address = findBelow(m_page, QStringLiteral("coinsAddressField"));
    QQuickItem *amount = findBelow(m_page, QStringLiteral("coinsAmountField"));
    address->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    amount->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("1.5"));
    ui.click(findBelow(m_page, QStringLiteral("sendButton")));

    // One transaction over the coin output, paying 1.5 to the destination and the rest back.
    bitcoin::transaction tx;
    expectOneBroadcast(QStringLiteral("coins 0"), m_world.ownScript(), tx);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tx.outputs().size(), size_t(2));
    QCOMPARE(quint64(tx.outputs()[0].value()), quint64(150000000));
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()), SendTestChain::PayKeyHashScript(m_world.destinationHash()));
    QCOMPARE(quint64(tx.outputs()[1].value()), quint64(1100000000));
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[1].script()), m_world.ownScript());

    // Both addresses are emptied and the selection reset; the amount stays.
    QCOMPARE(textOf(address), QString());
    QCOMPARE(textOf(assetsAddress), QString());
    QCOMPARE(textOf(amount), QStringLiteral("1.5"));
    QVERIFY(!sendViewModel()->hasSelectedAssets());
    QCOMPARE(ui.wallet().sendPage()->coinsSendAddress(), QString());

    // "OK" closes the popup and it is gone.
    ui.click(ui.find(QStringLiteral("successPopupOkButton")));
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("successPopupText")).isEmpty(), 5000);
}

void TestSendScreen::refusedSendShowsTheErrorOnARedBadge()
{
    WalletUi &ui = m_world.ui();
    m_world.electrum().SetError(kBroadcastMethod, -26, QStringLiteral("bad-txns-inputs-missingorspent"));
    QQuickItem *address = findBelow(m_page, QStringLiteral("coinsAddressField"));
    address->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    findBelow(m_page, QStringLiteral("coinsAmountField"))->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("2"));
    ui.click(findBelow(m_page, QStringLiteral("sendButton")));

    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);
    QCOMPARE(textOf(text), QStringLiteral("bad-txns-inputs-missingorspent"));
    QCOMPARE(colorOf(ui.find(QStringLiteral("successPopupBadge"))), kRed);
    // Nothing was sent, so the address stays for another try.
    QCOMPARE(textOf(address), m_world.destination());
    QVERIFY(findBelow(m_page, QStringLiteral("sendButton"))->isEnabled());
}

void TestSendScreen::sendButtonSendsOncePerPress()
{
    WalletUi &ui = m_world.ui();
    // The server holds the broadcast until the test answers it.
    nlohmann::json held;
    m_world.electrum().SetHandler(kBroadcastMethod, [&held](const nlohmann::json &request) {
        held = request;
        return ElectrumReply::None();
    });
    SendPage *send = ui.wallet().sendPage();
    QSignalSpy successes(send, &SendPage::sendSuccess);
    findBelow(m_page, QStringLiteral("coinsAddressField"))->forceActiveFocus();
    typeKeys(ui.window(), m_world.destination());
    findBelow(m_page, QStringLiteral("coinsAmountField"))->forceActiveFocus();
    typeKeys(ui.window(), QStringLiteral("1"));
    QQuickItem *button = findBelow(m_page, QStringLiteral("sendButton"));
    ui.click(button);
    QVERIFY(!button->isEnabled());
    ui.click(button);
    QTRY_VERIFY_WITH_TIMEOUT(!held.is_null(), 15000);
    ui.click(button);
    QTest::qWait(300);
    QCOMPARE(m_world.electrum().ReceivedRequests(kBroadcastMethod).size(), 1);
    QVERIFY(!button->isEnabled());

    const std::string raw = held.at("params").at(0).get<std::string>();
    const QString txid = SendTestChain::RawTxId(QString::fromStdString(raw));
    const nlohmann::json answer = {{"jsonrpc", "2.0"}, {"id", held.at("id")}, {"result", txid.toStdString()}};
    m_world.electrum().SendLine(QByteArray::fromStdString(answer.dump()));
    QQuickItem *text = resultPopup();
    QVERIFY(text != nullptr);
    QCOMPARE(textOf(text), QStringLiteral("Tx hash: ") + txid);
    QVERIFY(button->isEnabled());
    QCOMPARE(successes.size(), 1);
    QCOMPARE(m_world.electrum().ReceivedRequests(kBroadcastMethod).size(), 1);
}

void TestSendScreen::assetsPopupChoosesAssetsAndCounts()
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle(300);
    QQuickItem *chooser = findBelow(m_page, QStringLiteral("assetsChooser"));
    QVERIFY(inView(findBelow(m_page, QStringLiteral("assetsArea")), chooser));
    QCOMPARE(chooser->property("displayText").toString(), QStringLiteral("Select asset"));

    QQuickItem *popup = openAssetsPopup(chooser);
    QVERIFY(popup != nullptr);
    QQuickItem *save = findBelow(popup, QStringLiteral("saveAssetsButton"));
    QVERIFY(!save->isEnabled());
    selectInPopup(QStringLiteral("CARDA"), 2);
    QVERIFY(save->isEnabled());
    // Stepping a count down to 0 takes the asset out of the choice again.
    selectInPopup(QStringLiteral("CARDB"), 1);
    QQuickItem *spinB = findBelow(popupRow(QStringLiteral("CARDB")), QStringLiteral("assetCountSpinBox"));
    ui.click(spinB->property("down").value<QObject *>()->property("indicator").value<QQuickItem *>());
    QTRY_VERIFY(!spinB->isVisible());
    QVERIFY(!findBelow(popupRow(QStringLiteral("CARDB")), QStringLiteral("assetRadioButton"))->property("checked").toBool());
    selectInPopup(QStringLiteral("CARDB"), 1);
    QCOMPARE(sendViewModel()->selectedAssets(),
             (QVariantMap{{QStringLiteral("CARDA"), 2u}, {QStringLiteral("CARDB"), 1u}}));

    ui.click(save);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    ui.settle(300);
    QQuickItem *area = findBelow(m_page, QStringLiteral("assetsArea"));
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QVERIFY(inView(area, pane));
    QVERIFY(!inView(area, chooser));
    QMap<QString, QString> shown;
    for (QQuickItem *row : findAllBelow(pane, QStringLiteral("selectedAssetRow")))
        shown.insert(textOf(findBelow(row, QStringLiteral("selectedAssetName"))),
                     textOf(findBelow(row, QStringLiteral("selectedAssetCount"))));
    QCOMPARE(shown, (QMap<QString, QString>{{QStringLiteral("CARDA"), QStringLiteral("x2")},
                                            {QStringLiteral("CARDB"), QStringLiteral("x1")}}));

    // "EDIT" opens the popup again with the same counts; Escape keeps them and the pane.
    popup = openAssetsPopup(findBelow(pane, QStringLiteral("editAssetsButton")));
    QVERIFY(popup != nullptr);
    QCOMPARE(findBelow(popupRow(QStringLiteral("CARDA")), QStringLiteral("assetCountSpinBox"))->property("value").toInt(), 2);
    QCOMPARE(findBelow(popupRow(QStringLiteral("CARDB")), QStringLiteral("assetCountSpinBox"))->property("value").toInt(), 1);
    QTest::keyClick(ui.window(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    QVERIFY(sendViewModel()->hasSelectedAssets());
    ui.settle(300);
    QVERIFY(inView(area, pane));
}

void TestSendScreen::cancellingThePopupClearsTheSelection()
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle(300);
    QQuickItem *chooser = findBelow(m_page, QStringLiteral("assetsChooser"));
    QQuickItem *popup = openAssetsPopup(chooser);
    QVERIFY(popup != nullptr);
    selectInPopup(QStringLiteral("CARDA"), 3);
    ui.click(findBelow(popup, QStringLiteral("saveAssetsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    ui.settle(300);
    QQuickItem *area = findBelow(m_page, QStringLiteral("assetsArea"));
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QVERIFY(inView(area, pane));

    popup = openAssetsPopup(findBelow(pane, QStringLiteral("editAssetsButton")));
    QVERIFY(popup != nullptr);
    ui.click(findBelow(popup, QStringLiteral("cancelAssetsButton")));
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 5000);
    ui.settle(300);
    QVERIFY(!sendViewModel()->hasSelectedAssets());
    QCOMPARE(sendViewModel()->selectedAssets(), QVariantMap());
    QVERIFY(inView(area, chooser));
    QVERIFY(!inView(area, pane));
}

void TestSendScreen::acceptedAssetSendCarriesThePayload()
{
    WalletUi &ui = m_world.ui();
    ui.click(findBelow(m_page, QStringLiteral("assetsTabButton")));
    ui.settle(300);
    QQuickItem *popup = openAssetsPopup(findBelow(m_page, QStringLiteral("assetsChooser")));
    QVERIFY(popup != nullptr);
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
    expectOneBroadcast(QStringLiteral("CARDA"), m_world.fundingScript(QStringLiteral("CARDA")), tx);
    if (QTest::currentTestFailed())
        return;
    const QString issue = MainWorld::issueId(QStringLiteral("CARDA"));
    QCOMPARE(tx.outputs().size(), size_t(2));
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()),
             SendTestChain::AssetScript(m_world.destinationHash(),
                                        SendTestChain::Payload({Holding{QStringLiteral("CARDA"), 2, issue}})));
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[1].script()),
             SendTestChain::AssetScript(m_world.ownKeyHash(),
                                        SendTestChain::Payload({Holding{QStringLiteral("CARDA"), 3, issue}})));

    // The address is emptied and the selection reset; the pane stays, now empty.
    QCOMPARE(textOf(address), QString());
    QVERIFY(!sendViewModel()->hasSelectedAssets());
    QQuickItem *pane = findBelow(m_page, QStringLiteral("selectedAssetsPane"));
    QVERIFY(inView(findBelow(m_page, QStringLiteral("assetsArea")), pane));
    QTRY_COMPARE(findAllBelow(pane, QStringLiteral("selectedAssetRow")).size(), 0);
}

QTEST_MAIN(TestSendScreen)
#include "tst_sendscreen.moc"
