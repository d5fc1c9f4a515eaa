#pragma once

// Everything a send test runs against: HOME and the cache in a temporary folder, the wallet key,
// the local Electrum server with a connected client, the send page, the outcomes it reported
// and the warning lines it logged. Lives on the test's main thread.

#include "core/pages/types/sendpage.h"
#include "electrum/electrumobserver.h"
#include "electrum/records/btcutxoelement.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "fixtures/log/memorylogsink.h"

#include "bitcoin/transaction.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace vlywallet::testing {

class SendTestWorld : public QObject
{
    Q_OBJECT

public:
    /// The wallet key of the tests (64 hex digits).
    static constexpr const char *kKeyHex = "0c28fca386c7a227600b2fe50b7cae11ec86d3bf1fbe471be89827e19d72aa1d";
    SendTestWorld();
    ~SendTestWorld() override;

    /// Sets HOME, makes the cache, (with `withKey`) sets the wallet key, starts the server and
    /// connects the client. False with `Failure()` set.
    bool SetUp(bool withKey = true);
    /// An empty new cache, no answers scripted (broadcasts accepted with their id), nothing
    /// recorded.
    bool Reset();
    QString Failure() const { return m_failure; }

    /// Run one send and wait for its outcome and for its task to end. False when no outcome came
    /// or more than one did.
    bool RunCoinSend(const QString &address, const QString &amount);
    bool RunAssetSend(const QVariantMap &selected, const QString &address);
    /// The one outcome of the last run: success and its text.
    bool Succeeded() const { return m_successes.size() == 1; }
    QString OutcomeText() const;

    ElectrumTestServer &Server() { return m_server; }
    SendPage &Page() { return *m_page; }

    // The wallet
    static QByteArray PublicKey();
    static QByteArray OwnKeyHash();
    static QByteArray OwnScript();
    static QString ScriptHash();

    // Cache contents, written by the test itself
    bool PutUtxos(const nlohmann::json &unspent);
    bool PutTransaction(const nlohmann::json &verbose);
    /// Makes every read of the unspent outputs fail.
    bool BreakUtxoTable();
    std::vector<electrum::btc_utxo::BtcUtxoElement> CachedUtxos() const;
    bool IsTransactionCached(const QString &txid) const;

    // Server answers
    void ServeUnspent(const nlohmann::json &unspent);
    /// Verbose transactions by id; any other id gets an error answer.
    void ServeTransactions(const QList<nlohmann::json> &verbose);
    /// How the server answers broadcasts from now on: "accept" (the id of the transaction it
    /// got), "refuse" (an error answer), "empty" (an empty text), "capitals" (the right id in
    /// capitals); any other text is the answer itself.
    void AnswerBroadcasts(const QString &how);
    /// The id of the one transaction the server received, computed here from its bytes; empty
    /// when there was not exactly one.
    QString SentId() const;
    /// `text` with "{sent}" replaced by `SentId()` and "{SENT}" by the same in capitals.
    QString WithSentId(QString text) const;
    /// The failure text of a broadcast answered with another id, shown as `shown`; the id that
    /// was sent is left as "{sent}".
    static QString OtherIdText(const QString &shown);

    /// The one broadcast the server received, decoded; false (with `Failure()`) when there was
    /// none, several, or one that is not a version-1 transaction with lock time 0.
    bool SingleBroadcast(bitcoin::transaction &out);
    /// The raw transactions of every broadcast the server received, decoded.
    bool Broadcasts(QList<bitcoin::transaction> &out) const;
    int RequestCount(const QString &method) const;

    /// Lines the send page logged at warning severity.
    QStringList WarningLines() const;

private:
    bool fail(const QString &why);
    bool waitForOutcome();


    QTemporaryDir m_home;
    QString m_databaseFolder;
    ElectrumTestServer m_server;
    std::unique_ptr<core::api::IConfigurator> m_configurator;
    QSharedPointer<electrum::ElectrumObserver> m_client;
    QObject m_owner;
    SendPage *m_page{nullptr};
    std::shared_ptr<testlog::MemorySink> m_sink;
    QStringList m_successes;
    QStringList m_errors;
    QString m_failure;
};

} // namespace vlywallet::testing
