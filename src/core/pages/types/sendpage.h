#pragma once

#include "bitcoin/transaction.h"
#include "core/pages/types/send/assetssendhelper.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace vlywallet {

namespace electrum {
class ElectrumObserver;
}

/// The send screen's object ("send2_page"): sends the native coin and assets. Each send runs as
/// one task on the global thread pool that gathers unspent outputs, builds and signs the
/// transaction with the wallet's key and broadcasts it through the Electrum server; it ends
/// with exactly one `sendSuccess` or `sendError`, emitted on the pool thread. The sends write
/// nothing to the cache: the wallet's new state arrives through the state monitor.
///
/// Tasks use the page and the client while they run, so both must outlive them (the
/// application waits for the global pool before it releases its objects).
class SendPage : public QObject
{
    Q_OBJECT
    /// Destination address text of the asset send.
    Q_PROPERTY(QString assetsSendAddress READ assetsSendAddress WRITE setAssetsSendAddress NOTIFY
                   assetsSendAddressChanged)
    /// Amount text of the coin send, in coins, decimal ("," counts as ".").
    Q_PROPERTY(QString coinsAmount READ coinsAmount WRITE setCoinsAmount NOTIFY coinsAmountChanged)
    /// Destination address text of the coin send.
    Q_PROPERTY(QString coinsSendAddress READ coinsSendAddress WRITE setCoinsSendAddress NOTIFY
                   coinsSendAddressChanged)
    /// True from the start of a send until its outcome has reached the main thread. Meanwhile
    /// `sendVly` and `sendAssets` start nothing, whichever screen calls them.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    /// Whether the outcome of the last send waits for a screen to take it: a screen that was
    /// left while its send ran finds it here on the next visit.
    Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY hasOutcomeChanged)

public:
    using AssetsSendHelper = vlywallet::AssetsSendHelper;

    /// Both are required. Every `sendError` text is also logged at warning severity, on the
    /// thread that emits it.
    SendPage(QSharedPointer<electrum::ElectrumObserver> electrumObserver, QObject *parent);

    QString assetsSendAddress() const;
    void setAssetsSendAddress(const QString &address);
    QString coinsAmount() const;
    void setCoinsAmount(const QString &amount);
    QString coinsSendAddress() const;
    void setCoinsSendAddress(const QString &address);

    bool sending() const;
    bool hasOutcome() const;

    /// Sends `coinsAmount` to `coinsSendAddress` (copies taken now); returns at once. Does
    /// nothing while another send runs.
    Q_INVOKABLE void sendVly();
    /// Sends the counts of `selectedAssets` (asset name to count) to `assetsSendAddress` (copies
    /// taken now); returns at once. Does nothing while another send runs.
    Q_INVOKABLE void sendAssets(QVariantMap selectedAssets);
    /// The outcome waiting to be shown, as {"success": bool, "text": string}, and forgets it; an
    /// empty map when none waits.
    Q_INVOKABLE QVariantMap takeOutcome();

Q_SIGNALS:
    /// A send was broadcast: "Tx hash: " and the id of its transaction, which the server
    /// answered. Pool thread.
    void sendSuccess(QString tx_id);
    /// A send ended without a broadcast, or the server refused it or answered with another
    /// transaction's id. Pool thread.
    void sendError(QString error);
    /// `assetsSendAddress` was written (also with an unchanged text).
    void assetsSendAddressChanged();
    /// `coinsAmount` was written (also with an unchanged text).
    void coinsAmountChanged();
    /// `coinsSendAddress` was written (also with an unchanged text).
    void coinsSendAddressChanged();
    /// `sending` changed. Main thread; when it turns false, the outcome is already waiting.
    void sendingChanged();
    /// An outcome arrived or was taken. Main thread.
    void hasOutcomeChanged();

private:
    /// What a send task ends with: the text of `sendSuccess` or of `sendError`.
    struct Outcome
    {
        bool success {false};
        QString text;
    };

    /// Takes the lock for a new send; false (logged) while one runs. Main thread.
    bool startSending();
    /// Runs one send and emits its outcome once, whatever it throws, then hands it to the main
    /// thread, which keeps it and releases the lock.
    void runTask(const std::function<Outcome()> &send);
    void finishSending(const Outcome &outcome);
    Outcome coinSend(const QString &address, const QString &amount);
    Outcome assetSend(const QVariantMap &selected, const QString &address);
    Outcome broadcast(const bitcoin::transaction &tx);

    /// One candidate per unspent output of value 0 (each output once), from the cache or, when
    /// that read fails, from the server. False with the user's text in `error`.
    bool fillUtxos(std::vector<AssetsSendHelper> &helpers, QString &error);
    /// Gives every candidate its funding transaction (cache first, then the server, never
    /// stored) and the assets its output holds, then drops those without assets.
    bool fillTransactions(std::vector<AssetsSendHelper> &helpers, QString &error);

    QString m_assetsSendAddress;
    QString m_coinsAmount;
    QString m_coinsSendAddress;
    QSharedPointer<electrum::ElectrumObserver> m_electrumObserver;
    // Main thread only, like the properties that show them.
    bool m_sending {false};
    std::optional<Outcome> m_outcome;
};

} // namespace vlywallet
