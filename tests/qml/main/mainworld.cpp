/*
 * Runs the wallet's interface against two local servers, one answering Electrum calls and one
 * serving cards and pictures, over a chain kept as ready-made JSON. Tests add assets, coins and
 * history, and requests for them are answered from what is stored at that moment. start() brings
 * up the servers, then the interface, then the keys and outputs; openWallet() types the password
 * and waits for the first sync. After a later change, announceChange() tells the client and
 * settleSync() waits for the work to end. Start-up and navigation steps that fail return false or
 * null and leave the reason in m_failure.
 */
#include "mainworld.h"

#include "app/vlywallet.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "core/pages/types/walletpagetestsupport.h"
#include "fixtures/cardapi/picturepng.h"
#include "fixtures/electrum/eventloopwait.h"
#include "sendtestchain.h"
#include "syncworld.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QTest>
#include <QUrl>

#include <functional>

namespace vlywallet::test {

using testing::ElectrumReply;
using testing::Holding;
using testing::SendTestChain;

namespace {

constexpr int kSyncTimeoutMs = 30000;
// Any valid key other than the wallet's: the destination of the sends.
constexpr const char *kDestinationKeyHex = "2222222222222222222222222222222222222222222222222222222222222222";

QString addressText(KeyGenerator &keys)
{
    return QString::fromStdString(keys.GetAddress());
}

// Parents come before children. The child list is copied after action has run on the parent, so an
// action may add items but must not delete any: the copy would keep their dead pointers.
void visit(QQuickItem *item, const std::function<void(QQuickItem *)> &action)
{
    if (item == nullptr)
        return;
    action(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        visit(child, action);
}

} // namespace

MainWorld::MainWorld()
{
    // Set before the server listens, so the first request finds its handler; the handlers look at
    // the stored chain only when asked.
    installHandlers();
}

MainWorld::~MainWorld()
{
    // The interface goes first: its shutdown stops the client and waits for the pool.
    m_ui.reset();
}

bool MainWorld::fail(const QString &why)
{
    m_failure = why;
    return false;
}

QString MainWorld::issueId(const QString &name)
{
    return SendTestChain::TxId(QStringLiteral("issue ") + name);
}

// Only records the asset. The unspent list follows at the next buildOutputs(), run by start() and
// by setAssets() once started.
void MainWorld::addAsset(const ChainAsset &asset)
{
    m_assets << asset;
}

void MainWorld::setAssets(const QList<ChainAsset> &assets)
{
    m_assets = assets;
    if (m_started)
        buildOutputs();
}

void MainWorld::announceChange()
{
    // The counter rises first, giving status-changed-1, then 2, so no status repeats or equals the
    // status-1 answered on subscription. The script hash is that of the key held now, which has to
    // be the wallet's.
    const std::string status = "status-changed-" + std::to_string(++m_statusCount);
    m_electrum.SendNotification(QStringLiteral("blockchain.scripthash.subscribe"),
                                nlohmann::json::array({KeyGenerator::Instance().GetScripthashReversed().toStdString(), status}));
}

void MainWorld::addCoins(qint64 value)
{
    // The count before the append numbers the coin: the first is "coins 0", the second "coins 1".
    // buildOutputs() uses the same texts as keys for fundingTxid() and fundingScript().
    m_coins << qMakePair(SendTestChain::TxId(QStringLiteral("coins %1").arg(m_coins.size())), value);
}

void MainWorld::addHistory(const QString &txid, std::optional<qint64> confirmations, std::optional<qint64> blocktime,
                           double value, const QString &to)
{
    const std::string id = txid.toStdString();
    m_transactions[id] = synctest::Transaction(id, confirmations, blocktime, {synctest::Output(value, 0, {to.toStdString()})});
    // Height 0 marks a transaction still in the mempool. The test is on presence, so confirmations
    // of 0 also give height 100, and only an absent value gives 0.
    m_history.push_back(synctest::HistoryEntry(id, confirmations ? 100 : 0));
}

void MainWorld::serveCard(const QString &name, const QColor &colour)
{
    const QString picturePath = QStringLiteral("/pictures/") + name + QStringLiteral(".png");
    // The lookup takes two steps: the answer for the asset names the picture's address on the same
    // server, and the picture is fetched from there. In the first path the name is
    // percent-encoded, so "A B" is asked for as "A%20B".
    const nlohmann::json info = {{"error", nullptr},
                                 {"params", {{"id", 7}, {"cardId", {{"big_url", m_cards.UrlOf(picturePath).toStdString()}}}}}};
    m_cards.SetAnswer(QStringLiteral("/api/theplayers/byAsset/") + QString::fromLatin1(QUrl::toPercentEncoding(name)), 200,
                      QByteArray::fromStdString(info.dump()));
    m_cards.SetAnswer(picturePath, 200, vlywallet::testing::SolidPng(QSize(kPictureWidth, kPictureHeight), colour), QByteArrayLiteral("image/png"));
}

QByteArray MainWorld::ownScript() const
{
    return SendTestChain::PayKeyHashScript(m_ownKeyHash);
}

QString MainWorld::fundingTxid(const QString &name) const
{
    const auto found = m_funding.find(name);
    return found == m_funding.end() ? QString() : found->second.first;
}

QByteArray MainWorld::fundingScript(const QString &name) const
{
    const auto found = m_funding.find(name);
    return found == m_funding.end() ? QByteArray() : found->second.second;
}

bool MainWorld::start()
{
    if (!m_electrum.Listen())
        return fail(QStringLiteral("the Electrum server does not listen"));
    if (!m_cards.Listen())
        return fail(QStringLiteral("the card server does not listen"));

    WalletUiOptions options;
    options.electrumPort = m_electrum.Port();
    options.cardApiHost = m_cards.HostAndPort();
    options.trustTestCertificate = true;
    m_ui = std::make_unique<WalletUi>(options);
    if (m_ui->window() == nullptr)
        return fail(QStringLiteral("no window"));

    // The interface made a fresh key when it started; take the destination's texts, then hold
    // the wallet's key, whose script the chain below pays.
    KeyGenerator &keys = KeyGenerator::Instance();
    if (!keys.InitPrivateKey(secure_string_t(kDestinationKeyHex)))
        return fail(QStringLiteral("destination key not set"));
    m_destination = addressText(keys);
    m_destinationHash = QByteArray::fromHex(keys.GetHash160().toLatin1());
    if (!keys.InitPrivateKey(secure_string_t(kKeyHex)))
        return fail(QStringLiteral("wallet key not set"));
    m_ownAddress = addressText(keys);
    m_ownKeyHash = QByteArray::fromHex(keys.GetHash160().toLatin1());
    const auto key = keys.GetPublicKey(true);
    m_publicKey = QByteArray(reinterpret_cast<const char *>(key.data()), static_cast<int>(key.size()));

    buildOutputs();
    m_started = true;

    // The file holds the same key that the outputs pay, so opening the wallet later loads a key
    // the chain knows.
    if (!pagetest::writeKeyFile(m_ui->dataFolder() + QStringLiteral("/vlywallet.keys"), kKeyHex,
                                QString::fromLatin1(kPassword)))
        return fail(QStringLiteral("key file not written"));
    if (!m_ui->waitForState(WalletUi::ApplicationState::ApplicationStateWelcome))
        return fail(QStringLiteral("the welcome view did not show"));
    return true;
}

bool MainWorld::openWallet()
{
    QQuickItem *tile = m_ui->waitFor(QStringLiteral("openWalletTile"));
    if (tile == nullptr)
        return fail(QStringLiteral("no open-wallet tile"));
    m_ui->click(tile);
    QQuickItem *password = m_ui->waitFor(QStringLiteral("openWalletPasswordField"));
    if (password == nullptr)
        return fail(QStringLiteral("no password field"));
    m_ui->settle();
    m_ui->typeText(password, QString::fromLatin1(kPassword));
    m_ui->click(m_ui->find(QStringLiteral("openWalletButton")));
    if (!m_ui->waitForState(WalletUi::ApplicationState::ApplicationStateMain))
        return fail(QStringLiteral("the main state was not reached"));
    if (m_ui->waitFor(QStringLiteral("walletMenuPage")) == nullptr)
        return fail(QStringLiteral("no wallet menu"));
    StateMonitoring *monitor = m_ui->wallet().stateMonitoring();
    if (!testing::SpinUntil([monitor] { return monitor->isSynced(); }, kSyncTimeoutMs))
        return fail(QStringLiteral("the first history pass did not end"));
    return settleSync();
}

// Call it only after the awaited effect has been seen. Right after announceChange() the
// notification may not have arrived, the count may still be 0, and this would return without
// waiting for the pass.
bool MainWorld::settleSync()
{
    StateMonitoring *monitor = m_ui->wallet().stateMonitoring();
    // A pass is counted when it is launched, on this thread, before anything it does can be
    // seen; so once the caller has seen the result it waited for, every pass set off with it
    // is counted, and none is missed here.
    if (!testing::SpinUntil([monitor] { return monitor->runningSteps() == 0; }, kSyncTimeoutMs))
        return fail(QStringLiteral("synchronisation steps still run"));
    // The passes posted their results before they counted as ended: a 0 ms timer queued now
    // fires after those, and a second one after what they posted in turn (the assets list
    // reaches the application object queued, which fills the model).
    m_ui->flushPostedCalls();
    m_ui->flushPostedCalls();
    return true;
}

QQuickItem *MainWorld::openPage(const QString &menuButton, const QString &pageName)
{
    QQuickItem *button = m_ui->waitFor(menuButton);
    if (button == nullptr) {
        fail(QStringLiteral("no menu entry ") + menuButton);
        return nullptr;
    }
    m_ui->click(button);
    QQuickItem *page = m_ui->waitFor(pageName);
    if (page == nullptr) {
        fail(QStringLiteral("page ") + pageName + QStringLiteral(" did not show"));
        return nullptr;
    }
    // The stack slides the page in.
    m_ui->settle();
    return page;
}

bool MainWorld::goBack()
{
    QQuickItem *back = m_ui->find(QStringLiteral("backButton"));
    if (back == nullptr || !back->isVisible())
        return fail(QStringLiteral("no back button"));
    m_ui->click(back);
    m_ui->settle();
    QQuickItem *menu = m_ui->find(QStringLiteral("walletMenuPage"));
    return menu != nullptr && menu->isVisible() ? true : fail(QStringLiteral("the wallet menu did not come back"));
}

void MainWorld::buildOutputs()
{
    // The unspent list starts over, while m_transactions and m_funding only gain or replace
    // entries: a dropped asset leaves the list, yet its transaction can still be fetched.
    m_unspent = nlohmann::json::array();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const ChainAsset &asset : qAsConst(m_assets)) {
        const QString txid = SendTestChain::TxId(QStringLiteral("asset ") + asset.name);
        const QList<Holding> holdings{Holding{asset.name, asset.qty, issueId(asset.name)}};
        const QByteArray script = SendTestChain::AssetScript(m_ownKeyHash, SendTestChain::Payload(holdings));
        nlohmann::json vout = SendTestChain::Vout(0, script, SendTestChain::Assets(holdings));
        vout["scriptPubKey"]["addresses"] = {m_ownAddress.toStdString()};
        nlohmann::json funding = SendTestChain::Transaction(txid, nlohmann::json::array({vout}));
        // With daysAgo 2 the time is now less 172800 seconds. The cast makes the product 64-bit;
        // in 32 bits it would overflow past 24855 days.
        funding["blocktime"] = now - qint64(asset.daysAgo) * 86400;
        funding["time"] = funding["blocktime"];
        m_transactions[txid.toStdString()] = funding;
        m_unspent.push_back(SendTestChain::Unspent(txid, 0, 0));
        m_funding[asset.name] = qMakePair(txid, script);
        if (asset.picture.isValid())
            serveCard(asset.name, asset.picture);
    }
    for (int i = 0; i < m_coins.size(); ++i) {
        m_unspent.push_back(SendTestChain::Unspent(m_coins[i].first, 0, m_coins[i].second));
        m_funding[QStringLiteral("coins %1").arg(i)] = qMakePair(m_coins[i].first, ownScript());
    }
}

void MainWorld::installHandlers()
{
    for (const char *method : {"blockchain.scripthash.get_balance", "blockchain.scripthash.listunspent",
                               "blockchain.scripthash.get_history", "blockchain.transaction.get",
                               "blockchain.scripthash.subscribe", "blockchain.headers.subscribe"}) {
        const QString name = QString::fromLatin1(method);
        // The name is captured by value because the loop variable is gone when a request arrives.
        // Capturing this ties the handlers to this object, which must not be moved.
        m_electrum.SetHandler(name, [this, name](const nlohmann::json &request) { return answer(name, request); });
    }
    // Broadcasting leaves the stored chain as it is, so spent outputs stay listed until the test
    // changes them.
    m_electrum.SetHandler(QStringLiteral("blockchain.transaction.broadcast"), &SendTestChain::AnswerWithTxId);
}

ElectrumReply MainWorld::answer(const QString &method, const nlohmann::json &request) const
{
    // The balance has its own two fields and is not summed from the unspent list; keeping the two
    // in agreement is up to the test.
    if (method == QLatin1String("blockchain.scripthash.get_balance"))
        return ElectrumReply::Result({{"confirmed", confirmed}, {"unconfirmed", unconfirmed}});
    if (method == QLatin1String("blockchain.scripthash.listunspent"))
        return ElectrumReply::Result(m_unspent);
    if (method == QLatin1String("blockchain.scripthash.get_history"))
        return ElectrumReply::Result(m_history);
    if (method == QLatin1String("blockchain.transaction.get")) {
        const auto &params = request.at("params");
        // An empty list is caught before params[0] is read, and like a non-string id it gets the
        // same error as an unknown one.
        const auto found = params.empty() || !params[0].is_string() ? m_transactions.end()
                                                                     : m_transactions.find(params[0].get<std::string>());
        if (found == m_transactions.end())
            return ElectrumReply::Error(-5, QStringLiteral("No such mempool or blockchain transaction"));
        return ElectrumReply::Result(found->second);
    }
    if (method == QLatin1String("blockchain.scripthash.subscribe"))
        return ElectrumReply::Result("status-1");
    // What is left is blockchain.headers.subscribe; a method added to installHandlers() without a
    // branch here would get this header too.
    return ElectrumReply::Result({{"height", tip}, {"hex", "00"}});
}

QQuickItem *findBelow(QQuickItem *root, const QString &objectName)
{
    const QList<QQuickItem *> all = findAllBelow(root, objectName);
    return all.isEmpty() ? nullptr : all.constFirst();
}

QList<QQuickItem *> findAllBelow(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    visit(root, [&](QQuickItem *item) {
        if (item->objectName() == objectName)
            found.append(item);
    });
    return found;
}

QQuickItem *listRow(QQuickItem *listView, int row)
{
    if (listView == nullptr)
        return nullptr;
    // ListView.Beginning
    QMetaObject::invokeMethod(listView, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    QQuickItem *item = nullptr;
    // A list view makes items only near its visible part, so without scrolling first this could be
    // null for a row further down; it stays null for a row out of range.
    QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
    return item;
}

QImage grabItem(QQuickItem *item)
{
    if (item == nullptr)
        return QImage();
    // The grab is finished by a later render, so the event loop has to run until ready comes, and
    // result must stay alive until then. No image within 5 seconds gives a null one, as does a
    // grab that could not start.
    const QSharedPointer<QQuickItemGrabResult> result = item->grabToImage();
    if (!result)
        return QImage();
    bool ready = false;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
    testing::SpinUntil([&ready] { return ready; }, 5000);
    return ready ? result->image() : QImage();
}

void typeKeys(QWindow *window, const QString &text)
{
    // Keys go to whichever item has focus. A character outside Latin-1 turns into 0 and would not
    // be typed as itself.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

QString textOf(QQuickItem *item)
{
    return item != nullptr ? item->property("text").toString() : QString();
}

} // namespace vlywallet::test
