#include "statemonitoring.h"

#include "api/error.h"
#include "bitcoin/amount.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "crashreport/fatalsignalguard.h"
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"
#include "electrum/historyrequest.h"

#include <QDateTime>
#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace vlywallet {

using core::database::VlyWalletDatabase;

namespace {

/// An answer that lacks what a step needs: the pass ends there, without a retry.
class BrokenAnswer : public std::runtime_error
{
public:
    explicit BrokenAnswer(const char *what)
        : std::runtime_error(what)
    {
    }
};

/// The addresses of an output, one per line.
QString SenderText(const electrum::transaction_verbose::ScriptPubKey &script)
{
    QStringList lines;
    if (script.addresses) {
        for (const std::string &address : *script.addresses)
            lines << QString::fromStdString(address);
    }
    return lines.join(QLatin1Char('\n'));
}

/// Adds the asset movements of one value-0 output to the list of assets held.
void AddHeldAssets(const TransactionVerbose &tx, std::int64_t txPos, QList<Structs::Asset> &assets)
{
    if (!tx.vout)
        throw BrokenAnswer("transaction without outputs");
    // The position is unsigned: a negative one lies beyond every list.
    const auto index = static_cast<std::uint64_t>(txPos);
    if (index >= tx.vout->size())
        throw BrokenAnswer("output position beyond the outputs");
    const auto &output = (*tx.vout)[static_cast<std::size_t>(index)];
    if (!output.scriptPubKey)
        throw BrokenAnswer("output without script");
    if (!output.assets)
        return;

    const QString from = SenderText(*output.scriptPubKey);
    const QDateTime datetime
        = tx.blocktime ? QDateTime::fromSecsSinceEpoch(*tx.blocktime, Qt::LocalTime) : QDateTime();
    for (const auto &entry : *output.assets) {
        if (!entry.name || !entry.qty || !entry.issuetxid)
            throw BrokenAnswer("asset entry without name, quantity or issue");
        const QString name = QString::fromStdString(*entry.name);
        const auto held = std::find_if(assets.begin(), assets.end(),
                                       [&name](const Structs::Asset &asset) { return asset.name == name; });
        if (held == assets.end()) {
            assets.append(Structs::Asset(*entry.qty, name, from, QString::fromStdString(*entry.issuetxid),
                                         datetime, QImage()));
            continue;
        }
        // Sender, issue and time stay those of the first output that held the asset.
        qint64 sum = 0;
        if (__builtin_add_overflow(held->qty, *entry.qty, &sum))
            throw BrokenAnswer("asset quantity beyond 64 bits");
        held->qty = sum;
    }
}

std::vector<std::string> TransactionIds(const electrum::HistoryRequest::History &history)
{
    std::vector<std::string> ids;
    ids.reserve(history.size());
    for (const auto &entry : history)
        ids.push_back(entry.tx_hash);
    return ids;
}

QStringList QtIds(const std::vector<std::string> &ids)
{
    QStringList texts;
    for (const std::string &id : ids)
        texts << QString::fromStdString(id);
    return texts;
}

} // namespace

StateMonitoring::StateMonitoring(QObject *parent, QSharedPointer<electrum::ElectrumObserver> observer)
    : QObject(parent)
    , m_electrumObserver(std::move(observer))
{
    Q_ASSERT_X(m_electrumObserver, "StateMonitoring", "the Electrum client must exist");

    readStartHeight();

    electrum::ElectrumObserver *client = m_electrumObserver.data();
    connect(client, &electrum::ElectrumObserver::ConnectionNotification, this,
            &StateMonitoring::onConnectionNotification);
    connect(client, &electrum::ElectrumObserver::NewTransactionBySubscribe, this,
            &StateMonitoring::onSubscribeScriptHashNotification);
    connect(client, &electrum::ElectrumObserver::NewBlockHeightBySubscribe, this,
            &StateMonitoring::onSubscribeBlockHashNotification);
    connect(client, &electrum::ElectrumObserver::Connected, this, &StateMonitoring::onElectrumConnected);
}

StateMonitoring::~StateMonitoring()
{
    // Pool tasks hold a bare `this`, so the owner must keep the monitor until runningSteps() is 0.
    Q_ASSERT_X(m_runningSteps.loadAcquire() == 0, "~StateMonitoring", "no step may still be running");
}

void StateMonitoring::readStartHeight()
{
    // The lower of the two heights, so that the cache that lags is filled too: with compact
    // history up to 120 and verbose up to 100, the next request starts at 100.
    m_historyHeight = std::min(VlyWalletDatabase::GetCompactHistoryMaxHeight(),
                               VlyWalletDatabase::GetVerboseHistoryMaxHeight());
}

void StateMonitoring::start()
{
    m_started = true;
    // A wallet created or imported since construction has a new, empty cache; its history must
    // not start from the previous wallet's heights.
    readStartHeight();
    launchAll();
}

void StateMonitoring::launchAll()
{
    // The calls only queue work, so their order doesn't fix the order in which the steps run or
    // finish. Calling this again during a pass adds at most one waiting pass per step.
    updateVlyBalance();
    updateAssetsBalance();
    updateHistory();
    subscribeScripHash();
    subscribeBlockHeaders();
}

qulonglong StateMonitoring::currentBlock() const
{
    return m_currentBlock;
}

void StateMonitoring::setCurrentBlock(qulonglong height)
{
    // Stored before the signal, so that a receiver reading currentBlock() gets the new height. The
    // signal is sent even if the value is the same.
    m_currentBlock = height;
    Q_EMIT currentBlockChanged();
}

double StateMonitoring::balanceStatus() const
{
    return m_balanceStatus;
}

void StateMonitoring::setBalanceStatus(double balance)
{
    m_balanceStatus = balance;
    Q_EMIT balanceChanged();
}

QString StateMonitoring::electrumStatus() const
{
    return m_electrumStatus;
}

void StateMonitoring::setElectrumStatus(const QString &status)
{
    m_electrumStatus = status;
    Q_EMIT electrumStatusChanged();
}

std::int64_t StateMonitoring::historyStartHeight() const
{
    return m_historyHeight;
}

bool StateMonitoring::isSynced() const
{
    return m_synced;
}

int StateMonitoring::runningSteps() const
{
    return m_runningSteps.loadAcquire();
}

void StateMonitoring::setRetryIntervalMs(int ms)
{
    // Read when a retry timer is set; a timer already running keeps its old interval.
    m_retryIntervalMs = ms;
}

int StateMonitoring::retryIntervalMs() const
{
    return m_retryIntervalMs;
}

electrum::ElectrumObserver *StateMonitoring::client() const
{
    return m_electrumObserver.data();
}

// Runs `change` later in the event loop of the monitor's thread. Changes posted by one thread run
// in the order posted, so a step's "sync" text comes before its "Ok".
void StateMonitoring::handOver(std::function<void()> change)
{
    QMetaObject::invokeMethod(this, std::move(change), Qt::QueuedConnection);
}

void StateMonitoring::launch(Step step, Body body, Launcher launcher)
{
    {
        std::lock_guard<std::mutex> lock(m_passesMutex);
        StepPasses &passes = m_passes[step];
        if (passes.running) {
            // One pass after the running one sees everything a burst announced.
            if (!passes.waiting) {
                passes.waiting = true;
                m_runningSteps.ref();
            }
            return;
        }
        passes.running = true;
        m_runningSteps.ref();
    }
    QThreadPool::globalInstance()->start([this, step, body, launcher] {
        // A stack overflow on this pool thread still leaves a crash report.
        crashreport::FatalSignalGuard::coverThisThread();
        do {
            runPass(body, launcher);
        } while (takeWaitingPass(step));
    });
}

// No exception may leave a pool task, so each one ends here. The retry is posted before
// takeWaitingPass lowers the counter, while the monitor must still exist.
void StateMonitoring::runPass(Body body, Launcher launcher)
{
    try {
        (this->*body)();
    } catch (const Error &) {
        // Quietly again later; the status keeps the step's text meanwhile.
        handOver([this, launcher] {
            // The timer is set on the monitor's thread because it needs a running event loop,
            // which a pool thread doesn't have.
            QTimer::singleShot(m_retryIntervalMs.load(), Qt::CoarseTimer, this, launcher);
        });
    } catch (...) {
        // An answer without what the step needs ends the pass; nothing to retry.
    }
}

bool StateMonitoring::takeWaitingPass(Step step)
{
    bool again = false;
    {
        std::lock_guard<std::mutex> lock(m_passesMutex);
        StepPasses &passes = m_passes[step];
        again = passes.waiting;
        // Both flags change under one lock. A launch that comes earlier is seen here as waiting;
        // one that comes later finds `running` as set here, and starts a new task if it is false.
        // No request falls in between.
        passes.running = again;
        passes.waiting = false;
    }
    // Last: once nothing runs, the monitor may go.
    m_runningSteps.deref();
    return again;
}

void StateMonitoring::updateVlyBalance()
{
    launch(BalanceStep, &StateMonitoring::updateVlyBalanceImpl, &StateMonitoring::updateVlyBalance);
}

void StateMonitoring::updateAssetsBalance()
{
    launch(AssetsStep, &StateMonitoring::updateAssetsBalanceImpl, &StateMonitoring::updateAssetsBalance);
}

void StateMonitoring::updateHistory()
{
    launch(HistoryStep, &StateMonitoring::updateHistoryImpl, &StateMonitoring::updateHistory);
}

void StateMonitoring::subscribeScripHash()
{
    launch(ScriptHashStep, &StateMonitoring::subscribeScripHashImpl, &StateMonitoring::subscribeScripHash);
}

void StateMonitoring::subscribeBlockHeaders()
{
    launch(HeadersStep, &StateMonitoring::subscribeBlockHeadersImpl, &StateMonitoring::subscribeBlockHeaders);
}

void StateMonitoring::onConnectionNotification(core::api::NotificationType type, QString msg)
{
    Q_UNUSED(type)
    setElectrumStatus(msg);
}

// Notices count only once a history pass has completed. A new transaction can change balance,
// assets and history alike, so all three are asked for again.
void StateMonitoring::onSubscribeScriptHashNotification(QVector<QString> newTxs)
{
    Q_UNUSED(newTxs)
    if (!m_synced)
        return;
    updateVlyBalance();
    updateAssetsBalance();
    updateHistory();
}

// A new block can confirm pending transactions, hence the history pass. The height is shown even
// before the first sync.
void StateMonitoring::onSubscribeBlockHashNotification(uint64_t height)
{
    if (m_synced)
        updateHistory();
    setCurrentBlock(height);
}

// Before start() a connection launches nothing. Later ones repeat the subscriptions as well, since
// an Electrum server holds them per connection.
void StateMonitoring::onElectrumConnected()
{
    if (m_started)
        launchAll();
}

void StateMonitoring::updateVlyBalanceImpl()
{
    const auto balance = electrum::RequestBalance(client(), KeyGenerator::Instance().GetScripthashReversed());
    // Added as signed 64-bit values; the server's numbers may be anything, so wrap, never trap.
    const auto sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(balance.confirmed)
                                               + static_cast<std::uint64_t>(balance.unconfirmed));
    const double coins = static_cast<double>(sum) / static_cast<double>(bitcoin::kUnitsPerCoin);
    handOver([this, coins] { setBalanceStatus(coins); });
}

void StateMonitoring::updateAssetsBalanceImpl()
{
    handOver([this] { setElectrumStatus(QStringLiteral("Assets sync")); });
    const QString scriptHash = KeyGenerator::Instance().GetScripthashReversed();
    const auto utxos = electrum::RequestUnspent(client(), scriptHash);
    // Stored before the transactions are read, so a failure further down leaves new outputs beside
    // the earlier asset list.
    VlyWalletDatabase::UpdateUtxos(utxos);

    QList<Structs::Asset> assets;
    for (const auto &utxo : utxos) {
        // Only outputs of value 0 are searched for assets; the others cost no transaction request.
        if (utxo.value != 0)
            continue;
        const auto tx = electrum::RequestTransactionVerbose(client(), QString::fromStdString(utxo.tx_hash));
        AddHeldAssets(tx, utxo.tx_pos, assets);
    }

    // Reached only when every output has been read, so a partial list is neither stored nor
    // announced.
    VlyWalletDatabase::UpdateAssets(assets);
    handOver([this] { setElectrumStatus(QStringLiteral("Ok")); });
    Q_EMIT assetsChanged(assets);
}

void StateMonitoring::updateHistoryImpl()
{
    handOver([this] { setElectrumStatus(QStringLiteral("TX sync")); });
    const QString scriptHash = KeyGenerator::Instance().GetScripthashReversed();
    const std::int64_t startHeight = m_historyHeight;
    const auto history = electrum::HistoryRequest::Fetch(client(), scriptHash, startHeight);
    VlyWalletDatabase::UpdateCompactHistory(history);
    dropVanishedTransactions(scriptHash, history, startHeight);

    std::int64_t highest = 0;
    for (const auto &entry : history) {
        // Compared unsigned: a mempool entry of height -1 never stops the pass, one of height 0
        // stops it whenever the start height is above 0.
        if (static_cast<std::uint64_t>(entry.height) < static_cast<std::uint64_t>(startHeight))
            break;
        const auto tx = electrum::RequestTransactionVerbose(client(), QString::fromStdString(entry.tx_hash));
        if (tx.confirmations && *tx.confirmations > 0)
            highest = std::max(highest, entry.height);
        if (VlyWalletDatabase::UpdateVerboseHistory(tx, entry.height))
            Q_EMIT newTransaction(tx);
    }

    // Before "Ok" is shown, so that whoever sees it also sees the pass as completed.
    m_historyHeight = highest;
    m_synced = true;
    handOver([this] { setElectrumStatus(QStringLiteral("Ok")); });
}

void StateMonitoring::dropVanishedTransactions(const QString &scriptHash,
                                               const electrum::HistoryRequest::History &history,
                                               std::int64_t startHeight)
{
    // A mempool entry is listed whatever the start height, so one the server no longer lists was
    // dropped or replaced, or mined: then it is listed again under its block's height.
    const auto removed = VlyWalletDatabase::RemoveTransactionsNotListed(startHeight, TransactionIds(history));
    if (!removed || removed->empty())
        return;
    Q_EMIT transactionsRemoved(QtIds(*removed));
    if (startHeight <= 0)
        return; // the answer was the whole history

    // A reorganisation reaches down from the tip: blocks below the start height may have gone
    // with it, and a payment of the top may have been mined again lower down, where this answer
    // does not reach. The whole history tells; what it lists comes back. Should that fail, the
    // retry (and every pass until one completes) asks for the whole history.
    m_historyHeight = 0;
    const auto whole = electrum::HistoryRequest::Fetch(client(), scriptHash, 0);
    const auto removedBelow = VlyWalletDatabase::RemoveTransactionsNotListed(0, TransactionIds(whole));
    if (removedBelow && !removedBelow->empty())
        Q_EMIT transactionsRemoved(QtIds(*removedBelow));

    const std::set<std::string> gone(removed->begin(), removed->end());
    electrum::HistoryRequest::History relisted;
    for (const auto &entry : whole) {
        if (gone.count(entry.tx_hash) != 0)
            relisted.push_back(entry);
    }
    VlyWalletDatabase::UpdateCompactHistory(relisted);
    for (const auto &entry : relisted) {
        const auto tx = electrum::RequestTransactionVerbose(client(), QString::fromStdString(entry.tx_hash));
        if (VlyWalletDatabase::UpdateVerboseHistory(tx, entry.height))
            Q_EMIT newTransaction(tx);
    }
}

void StateMonitoring::subscribeScripHashImpl()
{
    const QString status = QString::fromStdString(
        electrum::SubscribeScriptHash(client(), KeyGenerator::Instance().GetScripthashReversed()));
    // The comparison and the store run on the monitor's thread, so the pool thread doesn't touch
    // m_scriptHashStatus.
    handOver([this, status] {
        if (status != m_scriptHashStatus)
            m_scriptHashStatus = status;
    });
}

void StateMonitoring::subscribeBlockHeadersImpl()
{
    // The answer to the subscription carries a height, so currentBlock is set without waiting for
    // the next block.
    const qulonglong height = electrum::SubscribeHeaders(client());
    handOver([this, height] { setCurrentBlock(height); });
}

} // namespace vlywallet
