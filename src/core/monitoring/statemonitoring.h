#pragma once

#include "api/notificationtype.h"
#include "core/records/asset.h"
#include "electrum/historyrequest.h"
#include "electrum/records/transactionverbose.h"

#include <QAtomicInt>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace vlywallet::electrum {
class ElectrumObserver;
}

namespace vlywallet {

using TransactionVerbose = electrum::transaction_verbose::TransactionVerbose;

/// Keeps balance, assets (with the unspent outputs behind them), history and chain tip in step
/// with the Electrum server and the cache. Five steps, each one task on the global thread pool:
/// balance, assets, history, script-hash subscription, header subscription. They run when
/// `start` opens synchronisation, after every reconnection, on the server's notifications (once
/// the first history pass has completed), and again 5000 ms after a step failed with `Error`.
/// There is no polling. Launches coalesce: a step has at most one pass running and one waiting
/// to run after it, so a burst of notifications costs two passes, not one per notification.
///
/// Lives on the main thread; the values QML shows change there. No step may still be running
/// when the monitor is destroyed (start-up waits for the thread pool before that).
class StateMonitoring : public QObject
{
    Q_OBJECT
    /// Height of the chain tip; 0 until the server named one.
    Q_PROPERTY(qulonglong currentBlock READ currentBlock WRITE setCurrentBlock NOTIFY currentBlockChanged)
    /// Confirmed plus unconfirmed balance in whole coins.
    Q_PROPERTY(double balanceStatus READ balanceStatus WRITE setBalanceStatus NOTIFY balanceChanged)
    /// "Assets sync", "TX sync" or "Ok" from the steps, or the client's last connection text;
    /// whichever came last.
    Q_PROPERTY(
        QString electrumStatus READ electrumStatus WRITE setElectrumStatus NOTIFY electrumStatusChanged)

public:
    StateMonitoring(QObject *parent, QSharedPointer<electrum::ElectrumObserver> observer);
    ~StateMonitoring() override;

    /// Opens synchronisation once a wallet is open: reads the history start height from the
    /// cache again (it may have been reset since construction) and runs all five steps.
    void start();

    qulonglong currentBlock() const;
    void setCurrentBlock(qulonglong height);
    double balanceStatus() const;
    void setBalanceStatus(double balance);
    QString electrumStatus() const;
    void setElectrumStatus(const QString &status);

    // Step launchers: each submits one task and returns at once.
    void updateVlyBalance();
    void updateAssetsBalance();
    void updateHistory();
    void subscribeScripHash();
    void subscribeBlockHeaders();

    /// The start height of the next history request.
    std::int64_t historyStartHeight() const;
    /// Whether a history pass has completed, after which notifications trigger refreshes.
    bool isSynced() const;
    /// Passes running or waiting to run, not yet ended.
    int runningSteps() const;
    /// Delay before a failed step runs again (5000 ms); shorter only in tests.
    void setRetryIntervalMs(int ms);
    int retryIntervalMs() const;

Q_SIGNALS:
    /// `balanceStatus` changed.
    void balanceChanged();
    /// `currentBlock` changed.
    void currentBlockChanged();
    /// The complete list of assets held, in order of first appearance, after each completed
    /// assets pass; emitted on the pool thread that ran it (connect queued to reach the main
    /// thread).
    void assetsChanged(QList<vlywallet::Structs::Asset> newAssetsList);
    /// `electrumStatus` changed.
    void electrumStatusChanged();
    /// One verbose transaction that the history pass has stored in the cache; emitted on the
    /// pool thread that ran the pass.
    void newTransaction(vlywallet::TransactionVerbose tx_verbose);
    /// Transactions that the server no longer lists (a reorganisation took them out of the
    /// chain, or they left the mempool unmined); the history pass has already deleted them from
    /// the cache. Emitted on the pool thread that ran the pass, before that pass announces any
    /// transaction of its own.
    void transactionsRemoved(QStringList transactionIds);

public Q_SLOTS:
    /// The client's connection texts reach `electrumStatus`.
    void onConnectionNotification(vlywallet::core::api::NotificationType type, QString msg);
    /// The wallet's script hash changed: balance, assets and history, once synced.
    void onSubscribeScriptHashNotification(QVector<QString> newTxs);
    /// A new chain tip: history once synced, and always `currentBlock`.
    void onSubscribeBlockHashNotification(uint64_t height);
    /// Every reconnection after `start` renews the subscriptions and reads everything again.
    void onElectrumConnected();
    /// Body of the script-hash subscription step; blocks, so only pool threads run it.
    void subscribeScripHashImpl();

private:
    using Body = void (StateMonitoring::*)();
    using Launcher = void (StateMonitoring::*)();

    enum Step { BalanceStep, AssetsStep, HistoryStep, ScriptHashStep, HeadersStep, StepCount };
    /// A step's passes: whether one runs, and whether another is to follow it.
    struct StepPasses
    {
        bool running {false};
        bool waiting {false};
    };

    void updateVlyBalanceImpl();
    void updateAssetsBalanceImpl();
    void updateHistoryImpl();
    void subscribeBlockHeadersImpl();
    /// Deletes and announces what the server no longer lists from `startHeight` on; throws
    /// `Error` like the requests do.
    void dropVanishedTransactions(const QString &scriptHash, const electrum::HistoryRequest::History &history,
                                  std::int64_t startHeight);

    /// Runs `body` on the global pool, or, while a pass of the step runs, once more after it; an
    /// `Error` schedules `launcher` after the retry delay, any other failure ends the pass quietly.
    void launch(Step step, Body body, Launcher launcher);
    void runPass(Body body, Launcher launcher);
    /// Called when a pass of `step` has ended: true when the waiting pass is to run now.
    bool takeWaitingPass(Step step);
    /// Runs `change` on the monitor's thread, after the earlier hand-overs of the same caller.
    void handOver(std::function<void()> change);
    void launchAll();
    void readStartHeight();
    electrum::ElectrumObserver *client() const;

    double m_balanceStatus {0.0};
    qulonglong m_currentBlock {0};
    std::atomic<std::int64_t> m_historyHeight {0};
    QString m_electrumStatus;
    QString m_scriptHashStatus;
    bool m_started {false};
    std::atomic<bool> m_synced {false};
    QSharedPointer<electrum::ElectrumObserver> m_electrumObserver;
    std::atomic<int> m_retryIntervalMs {5000};
    /// Passes running or waiting, not yet ended; checked when the monitor goes.
    QAtomicInt m_runningSteps {0};
    std::mutex m_passesMutex;
    std::array<StepPasses, StepCount> m_passes {};
};

} // namespace vlywallet
