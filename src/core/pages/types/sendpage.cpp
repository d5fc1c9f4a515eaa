/*
 * Runs coin and asset sends in the background and keeps the result until a screen collects it. A
 * send starts on the main thread, which sets the sending flag, copies the inputs and starts a pool
 * task. The task collects unspent outputs from the cache or the server, lets a builder produce the
 * transaction and broadcasts it. runTask turns the result, or an exception, into one signal and
 * then queues finishSending. That call stores the outcome and clears the flag on the main thread,
 * so the flag and the outcome need no lock.
 */
#include "sendpage.h"

#include "api/error.h"
#include "bitcoin/base16.h"
#include "common/log/log.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "core/pages/types/send/assetsendbuilder.h"
#include "core/pages/types/send/coinsendbuilder.h"
#include "core/pages/types/send/sendtexts.h"
#include "crashreport/fatalsignalguard.h"
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <utility>

namespace vlywallet {

using core::database::VlyWalletDatabase;
using electrum::btc_utxo::BtcUtxoElement;
using electrum::transaction_verbose::TransactionVerbose;
using sendtexts::kBroadcastEmpty;
using sendtexts::kBroadcastOtherId;
using sendtexts::kNoUtxos;

namespace {

const char *const kUnexpected = "Failed to send transaction, unexpected error: %1";
const char *const kTxHash = "Tx hash: %1";

QString latin1(const std::string &text)
{
    // Passing the size keeps text that follows a NUL byte.
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

} // namespace

SendPage::SendPage(QSharedPointer<electrum::ElectrumObserver> electrumObserver, QObject *parent)
    : QObject(parent)
    , m_electrumObserver(std::move(electrumObserver))
{
    // Checks the member, since the parameter has already been moved from.
    Q_ASSERT_X(!m_electrumObserver.isNull(), "SendPage", "m_electrumObserver");
    Q_ASSERT_X(parent, "SendPage", "parent");
    // Direct, so the line is written on the pool thread that failed, at the moment it failed.
    connect(
        this, &SendPage::sendError, this, [](const QString &error) { LOGW << error; }, Qt::DirectConnection);
}

QString SendPage::assetsSendAddress() const
{
    return m_assetsSendAddress;
}

void SendPage::setAssetsSendAddress(const QString &address)
{
    m_assetsSendAddress = address;
    Q_EMIT assetsSendAddressChanged();
}

QString SendPage::coinsAmount() const
{
    return m_coinsAmount;
}

void SendPage::setCoinsAmount(const QString &amount)
{
    m_coinsAmount = amount;
    Q_EMIT coinsAmountChanged();
}

QString SendPage::coinsSendAddress() const
{
    return m_coinsSendAddress;
}

void SendPage::setCoinsSendAddress(const QString &address)
{
    m_coinsSendAddress = address;
    Q_EMIT coinsSendAddressChanged();
}

bool SendPage::sending() const
{
    return m_sending;
}

bool SendPage::hasOutcome() const
{
    return m_outcome.has_value();
}

QVariantMap SendPage::takeOutcome()
{
    if (!m_outcome)
        return {};
    // The values are copied before the reset, and the reset comes before the signal, so a listener
    // that reads hasOutcome sees false and a second call returns an empty map.
    const QVariantMap taken {{QStringLiteral("success"), m_outcome->success},
                             {QStringLiteral("text"), m_outcome->text}};
    m_outcome.reset();
    Q_EMIT hasOutcomeChanged();
    return taken;
}

bool SendPage::startSending()
{
    // A plain flag is enough because it is tested, set and cleared on the main thread.
    if (m_sending) {
        // Both sends could pick the same outputs, and only one outcome can be shown.
        LOGW << "A send is still running; the new one is not started";
        return false;
    }
    m_sending = true;
    Q_EMIT sendingChanged();
    return true;
}

void SendPage::finishSending(const Outcome &outcome)
{
    // Both members are set before either signal, so a handler of sendingChanged can already take
    // the outcome or start the next send. An earlier outcome that nobody took is overwritten here.
    m_outcome = outcome;
    m_sending = false;
    Q_EMIT sendingChanged();
    Q_EMIT hasOutcomeChanged();
}

void SendPage::sendVly()
{
    Q_ASSERT_X(!m_electrumObserver.isNull(), "SendPage::sendVly", "m_electrumObserver");
    if (!startSending())
        return;
    // Copied on the main thread, because a setter may change the members while the pool thread
    // works.
    const QString address = m_coinsSendAddress;
    const QString amount = m_coinsAmount;
    QtConcurrent::run(QThreadPool::globalInstance(),
                      [this, address, amount] { runTask([&] { return coinSend(address, amount); }); });
}

void SendPage::sendAssets(QVariantMap selectedAssets)
{
    Q_ASSERT_X(!m_electrumObserver.isNull(), "SendPage::sendAssets", "m_electrumObserver");
    if (!startSending())
        return;
    const QString address = m_assetsSendAddress;
    // The inner lambda can capture by reference because runTask calls it before returning; the
    // outer one owns its data, as sendAssets has returned by then.
    QtConcurrent::run(QThreadPool::globalInstance(), [this, selected = std::move(selectedAssets), address] {
        runTask([&] { return assetSend(selected, address); });
    });
}

void SendPage::runTask(const std::function<Outcome()> &send)
{
    // A stack overflow on this pool thread still leaves a crash report.
    crashreport::FatalSignalGuard::coverThisThread();
    // The queued call at the end captures this by value, since this frame may be gone when the
    // main thread runs it.
    Outcome outcome;
    // The future of QtConcurrent::run is discarded, so an exception that escaped from here would
    // go unseen: neither signal would be sent and m_sending would stay true, blocking later sends.
    try {
        outcome = send();
    } catch (const Error &e) {
        outcome = {false, latin1(e.message)};
    } catch (const std::exception &e) {
        outcome = {false, QString::fromLatin1(kUnexpected).arg(QString::fromLocal8Bit(e.what()))};
    } catch (...) {
        outcome = {false, QString::fromLatin1(kUnexpected).arg(QStringLiteral("unknown"))};
    }
    if (outcome.success)
        Q_EMIT sendSuccess(outcome.text);
    else
        Q_EMIT sendError(outcome.text);
    // Queued after the signal above, so its queued listeners hear it before the lock goes.
    QMetaObject::invokeMethod(
        this, [this, outcome] { finishSending(outcome); }, Qt::QueuedConnection);
}

SendPage::Outcome SendPage::coinSend(const QString &address, const QString &amount)
{
    std::vector<BtcUtxoElement> utxos;
    if (!VlyWalletDatabase::GetUtxos(utxos) || utxos.empty()) {
        // Rows of the cache are used as they are; only a failed or empty read asks the server.
        utxos = electrum::RequestUnspent(m_electrumObserver.data(),
                                         KeyGenerator::Instance().GetScripthashReversed());
    }
    if (utxos.empty())
        return {false, QString::fromLatin1(kNoUtxos)};

    bitcoin::transaction tx;
    QString error;
    if (!CoinSendBuilder::Build(tx, error, utxos, amount, address))
        return {false, error};
    return broadcast(tx);
}

SendPage::Outcome SendPage::assetSend(const QVariantMap &selected, const QString &address)
{
    std::vector<AssetsSendHelper> candidates;
    QString error;
    // The order matters: fillTransactions works on the candidates that fillUtxos adds. Whichever
    // step fails has already put its text in error.
    if (!fillUtxos(candidates, error) || !fillTransactions(candidates, error))
        return {false, error};

    bitcoin::transaction tx;
    if (!AssetSendBuilder::Build(tx, error, candidates, selected, address))
        return {false, error};
    return broadcast(tx);
}

namespace {

/// A server's answer fit to quote to the user: printable ASCII without markup, of bounded length.
QString quotedAnswer(const std::string &answer)
{
    constexpr std::size_t kShown = 80;
    QString shown;
    for (std::size_t i = 0; i < answer.size() && i < kShown; ++i) {
        const char c = answer[i];
        const bool plain = c >= ' ' && c <= '~' && c != '<' && c != '>' && c != '&';
        shown.append(plain ? QLatin1Char(c) : QLatin1Char('?'));
    }
    if (answer.size() > kShown)
        shown.append(QLatin1String("..."));
    return shown;
}

} // namespace

SendPage::Outcome SendPage::broadcast(const bitcoin::transaction &tx)
{
    const QString raw = QString::fromStdString(bitcoin::encode_base16(tx.to_data()));
    const std::string answer = electrum::SendTransaction(m_electrumObserver.data(), raw);
    if (answer.empty())
        return {false, QString::fromLatin1(kBroadcastEmpty)};
    // Servers write ids in lowercase, as the wallet does; anything else is not the wallet's transaction.
    const std::string txid = bitcoin::encode_hash(tx.hash());
    // The whole answer is compared, so a refusal text takes this branch just as a different id
    // does.
    if (answer != txid) {
        const QString text = QString::fromLatin1(kBroadcastOtherId);
        // The two-argument form of arg fills both markers in one pass. Chained calls would also
        // replace a "%2" that came in with the server's answer.
        return {false, text.arg(quotedAnswer(answer), QString::fromStdString(txid))};
    }
    return {true, QString::fromLatin1(kTxHash).arg(QString::fromStdString(txid))};
}

bool SendPage::fillUtxos(std::vector<AssetsSendHelper> &helpers, QString &error)
{
    std::vector<BtcUtxoElement> utxos;
    if (!VlyWalletDatabase::GetUtxos(utxos)) {
        // Unlike the coin send, an empty table is an answer: only a failed read asks the server.
        utxos = electrum::RequestUnspent(m_electrumObserver.data(),
                                         KeyGenerator::Instance().GetScripthashReversed());
    }
    if (utxos.empty()) {
        error = QString::fromLatin1(kNoUtxos);
        return false;
    }
    std::set<std::pair<std::string, std::int64_t>> listed;
    for (BtcUtxoElement &utxo : utxos) {
        // Outputs that carry assets hold no coin. An output listed twice would be counted twice
        // by the selection but spent once, so the destination would get less than was asked.
        if (utxo.value == 0 && listed.emplace(utxo.tx_hash, utxo.tx_pos).second)
            helpers.emplace_back(std::vector<Structs::Asset>(), std::move(utxo), TransactionVerbose());
    }
    // Also reached when no output had value 0; the list is then empty and the builder has to deal
    // with that.
    return true;
}

bool SendPage::fillTransactions(std::vector<AssetsSendHelper> &helpers, QString &error)
{
    for (AssetsSendHelper &helper : helpers) {
        std::int64_t height = 0;
        TransactionVerbose transaction;
        // The lookup runs once per candidate, so two outputs of one transaction read it twice. The
        // height is required by the call but not used here.
        if (!VlyWalletDatabase::GetVerboseTransaction(helper.utxo.tx_hash, transaction, height))
            transaction
                = electrum::RequestTransactionVerbose(m_electrumObserver.data(), helper.utxo.tx_hash.c_str());
        // Must be set before HeldAssets, which is handed the whole helper to work from.
        helper.transaction = std::move(transaction);
        // One failure ends the whole send instead of skipping the candidate.
        if (!AssetSendBuilder::HeldAssets(helper.assets, error, helper))
            return false;
    }
    // Done after the loop, because erasing inside it would invalidate its iterators. The remaining
    // candidates keep their order.
    helpers.erase(std::remove_if(helpers.begin(), helpers.end(),
                                 [](const AssetsSendHelper &helper) { return helper.assets.empty(); }),
                  helpers.end());
    return true;
}

} // namespace vlywallet
