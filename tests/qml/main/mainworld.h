#pragma once

// An open wallet on screen: the local Electrum server answering from a small chain of the test's
// making, the local HTTPS card server with card pictures, a key file of a known key, and the
// real interface, opened through its own "open wallet" screen.
//
//   MainWorld world;
//   world.addAsset({"CARDA", 5, 3, QColor("#3366cc")});       // before start
//   QVERIFY2(world.start() && world.openWallet(), qPrintable(world.failure()));
//   QQuickItem *page = world.openPage("assetsMenuButton", "assetsPage");
//
// Lives on the test's main thread; both servers work while that thread runs its loop.

#include "fixtures/cardapi/cardapitestserver.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "qml/walletui.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>

class QQuickItem;
class QWindow;

namespace vlywallet::test {

/// An asset the wallet holds: one unspent output of value 0 in a funding transaction of its own.
struct ChainAsset {
    QString name;
    qint64 qty{0};
    /// Block time of the funding transaction, in days before now.
    int daysAgo{0};
    /// The card picture the card server delivers (a solid colour); none when invalid.
    QColor picture;
};

class MainWorld
{
public:
    /// The wallet key (64 hex digits) and the key file's password.
    static constexpr const char *kKeyHex = "0c28fca386c7a227600b2fe50b7cae11ec86d3bf1fbe471be89827e19d72aa1d";
    static constexpr const char *kPassword = "123456789";
    /// Pixel size of every card picture the card server delivers.
    static constexpr int kPictureWidth = 60;
    static constexpr int kPictureHeight = 90;

    MainWorld();
    ~MainWorld();
    MainWorld(const MainWorld &) = delete;
    MainWorld &operator=(const MainWorld &) = delete;

    // The chain, read when a request arrives (set before `start`, change any time after)
    /// Balance in base units (10^8 per coin).
    qint64 confirmed{1250000000};
    qint64 unconfirmed{0};
    quint64 tip{4321};
    /// Adds an asset with its funding transaction and unspent output; with a picture, the card
    /// server answers for it.
    void addAsset(const ChainAsset &asset);
    /// Replaces every asset the wallet holds; after `start` the server answers with the new
    /// outputs from then on (see `announceChange`).
    void setAssets(const QList<ChainAsset> &assets);
    /// Tells the wallet that its outputs changed, as the server does after a block.
    void announceChange();
    /// An unspent coin output of `value` base units in a funding transaction of its own.
    void addCoins(qint64 value);
    /// A transaction of the wallet's history with one output paying `value` coins to `to`;
    /// without confirmations and block time it is pending.
    void addHistory(const QString &txid, std::optional<qint64> confirmations, std::optional<qint64> blocktime,
                    double value, const QString &to);
    /// The card server's answer about the asset with a picture of `colour` (its picture is
    /// fetched on the card information's address).
    void serveCard(const QString &name, const QColor &colour);

    /// Servers listening, the interface up in the welcome state, the key file in place.
    bool start();
    /// Opens the key file on the "open wallet" screen, waits for the main view and for the first
    /// synchronisation to end.
    bool openWallet();
    /// Runs the loop until no synchronisation step runs and their results have reached the
    /// screen.
    bool settleSync();
    QString failure() const { return m_failure; }

    WalletUi &ui() { return *m_ui; }
    testing::ElectrumTestServer &electrum() { return m_electrum; }
    testing::CardApiTestServer &cards() { return m_cards; }

    /// Presses a wallet menu entry and waits for the page it opens.
    QQuickItem *openPage(const QString &menuButton, const QString &pageName);
    /// Presses the back button of the page on top and waits for the wallet menu.
    bool goBack();

    /// The wallet's own key hash, its pay-to-key-hash script, its public key (compressed) and
    /// its address text; the key is held from `start` on.
    QByteArray ownKeyHash() const { return m_ownKeyHash; }
    QByteArray ownScript() const;
    QByteArray publicKey() const { return m_publicKey; }
    QString ownAddress() const { return m_ownAddress; }
    /// A real address of another key, and that key's hash.
    QString destination() const { return m_destination; }
    QByteArray destinationHash() const { return m_destinationHash; }
    /// The funding transaction of an asset, or of coin output i ("coins i"), and its output script.
    QString fundingTxid(const QString &name) const;
    QByteArray fundingScript(const QString &name) const;
    /// The issue id the chain gives an asset.
    static QString issueId(const QString &name);

private:
    bool fail(const QString &why);
    /// The unspent outputs and funding transactions of the assets and coins, from the key on.
    void buildOutputs();
    void installHandlers();
    testing::ElectrumReply answer(const QString &method, const nlohmann::json &request) const;

    testing::ElectrumTestServer m_electrum;
    testing::CardApiTestServer m_cards;
    std::unique_ptr<WalletUi> m_ui;
    QList<ChainAsset> m_assets;
    QList<QPair<QString, qint64>> m_coins;
    nlohmann::json m_unspent = nlohmann::json::array();
    nlohmann::json m_history = nlohmann::json::array();
    std::map<std::string, nlohmann::json> m_transactions;
    std::map<QString, QPair<QString, QByteArray>> m_funding;
    QByteArray m_ownKeyHash;
    QByteArray m_publicKey;
    QString m_ownAddress;
    QString m_destination;
    QByteArray m_destinationHash;
    QString m_failure;
    bool m_started{false};
    int m_statusCount{0};
};

/// The first item below `root` (root included) with that objectName; null when there is none.
QQuickItem *findBelow(QQuickItem *root, const QString &objectName);
/// Every item below `root` with that objectName, in tree order.
QList<QQuickItem *> findAllBelow(QQuickItem *root, const QString &objectName);
/// The delegate of a list view's row, made visible first; null when there is no such row.
QQuickItem *listRow(QQuickItem *listView, int row);
/// The item as drawn (the window's own grab is empty on the offscreen platform); null on failure.
QImage grabItem(QQuickItem *item);
/// Types `text` (Latin-1) into whatever has the keyboard focus of the window.
void typeKeys(QWindow *window, const QString &text);
/// The text property of an item; empty for null.
QString textOf(QQuickItem *item);

} // namespace vlywallet::test
