/*
 * Runs the send page against a local server and a cache database in a temporary home folder, and
 * records what comes out. SetUp must succeed first, as it creates the sink, client and page the
 * other methods use; Reset then gives each send a fresh start. A test fills the cache and the
 * server's answers, runs a send, which blocks until its one outcome signal has arrived, and
 * inspects the outcome, the broadcasts and the log. Methods that report through fail() leave the
 * reason in m_failure.
 */
#include "sendtestworld.h"

#include "fixtures/electrum/fixedconfigurator.h"
#include "fixtures/log/memorylogsink.h"

#include "api/iconfigurator.h"
#include "bitcoin/base16.h"
#include "common/log/logger.h"
#include "core/database/sqldatabaseconfig.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "electrum/records/transactionverbose.h"
#include "fixtures/electrum/eventloopwait.h"
#include "sendtestchain.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThreadPool>

#include <algorithm>

namespace vlywallet::testing {

using core::database::VlyWalletDatabase;

namespace {

// Applies to each of the two waits in waitForOutcome, so a slow send can take up to about 60
// seconds before the test goes on.
constexpr int kOutcomeTimeoutMs = 30000;
const QString kBroadcastMethod = QStringLiteral("blockchain.transaction.broadcast");

core::database::SqlDatabaseConfig databaseConfig(const QString &folder)
{
    core::database::SqlDatabaseConfig config;
    config.name = QStringLiteral("vlywallet.db");
    config.SetDatabasePath(folder);
    return config;
}

} // namespace

SendTestWorld::SendTestWorld() = default;

SendTestWorld::~SendTestWorld()
{
    // No task may outlive the page or the client.
    QThreadPool::globalInstance()->waitForDone();
    log::Logger::instance().removeAllSinks();
}

// Returns false so that a check can leave with `return fail(...)`. A later reason replaces an
// earlier one.
bool SendTestWorld::fail(const QString &why)
{
    m_failure = why;
    return false;
}

bool SendTestWorld::SetUp(bool withKey)
{
    if (!m_home.isValid())
        return fail(QStringLiteral("no temporary folder"));
    // Set before the database, key and client are touched, so that a home folder looked up through
    // the environment is the temporary one.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    m_databaseFolder = m_home.path() + QStringLiteral("/.vlywallet");
    if (!VlyWalletDatabase::CreateDatabase(databaseConfig(m_databaseFolder)))
        return fail(QStringLiteral("cache not created"));

    if (withKey && !KeyGenerator::Instance().InitPrivateKey(secure_string_t(kKeyHex)))
        return fail(QStringLiteral("wallet key not set"));

    m_sink = std::make_shared<testlog::MemorySink>();
    log::Logger::instance().addSink(m_sink);

    if (!m_server.Listen())
        return fail(QStringLiteral("server does not listen"));
    m_configurator = std::make_unique<FixedConfigurator>(FixedConfigurator::Plain(m_server.Url()));
    // The client gets a plain pointer; m_configurator keeps the ownership and therefore has to be
    // created first.
    m_client.reset(new electrum::ElectrumObserver(m_configurator.get()));
    if (!SpinUntil([this] { return m_client->GetConnectionState() == core::api::INetworkService::ConnectionStateConnected; }))
        return fail(QStringLiteral("client does not connect"));

    m_page = new SendPage(m_client, &m_owner);
    // With `this` as context, a signal emitted on a worker thread is queued to this object's
    // thread, so the lists are changed there only.
    connect(m_page, &SendPage::sendSuccess, this, [this](const QString &text) { m_successes.append(text); });
    connect(m_page, &SendPage::sendError, this, [this](const QString &text) { m_errors.append(text); });
    return Reset();
}

bool SendTestWorld::Reset()
{
    // A task still running could write into the new cache or add to the lists cleared below.
    QThreadPool::globalInstance()->waitForDone();
    if (!VlyWalletDatabase::RemoveDatabase() || !VlyWalletDatabase::CreateDatabase())
        return fail(QStringLiteral("cache not made anew"));
    m_server.ClearAnswers();
    // Has to follow ClearAnswers, which would otherwise take this default away again. Tests that
    // want another broadcast answer set it after Reset.
    AnswerBroadcasts(QStringLiteral("accept"));
    m_server.ClearReceived();
    m_sink->clear();
    m_successes.clear();
    m_errors.clear();
    return true;
}

bool SendTestWorld::waitForOutcome()
{
    // The lists are not cleared here. Without a Reset between two sends, the first outcome would
    // end this wait at once and the second would count as one too many.
    if (!SpinUntil([this] { return m_successes.size() + m_errors.size() > 0; }, kOutcomeTimeoutMs))
        return fail(QStringLiteral("no outcome"));
    // The task ends right after its signal; anything it still sent would arrive now.
    QThreadPool::globalInstance()->waitForDone(kOutcomeTimeoutMs);
    // Delivers signals the finished task left in the queue, so that a second outcome is counted
    // below.
    QCoreApplication::processEvents();
    if (m_successes.size() + m_errors.size() != 1)
        return fail(QStringLiteral("more than one outcome: ") + (m_successes + m_errors).join(QStringLiteral(" | ")));
    return true;
}

bool SendTestWorld::RunCoinSend(const QString &address, const QString &amount)
{
    m_page->setCoinsSendAddress(address);
    m_page->setCoinsAmount(amount);
    m_page->sendVly();
    return waitForOutcome();
}

bool SendTestWorld::RunAssetSend(const QVariantMap &selected, const QString &address)
{
    m_page->setAssetsSendAddress(address);
    m_page->sendAssets(selected);
    return waitForOutcome();
}

QString SendTestWorld::OutcomeText() const
{
    // Empty when there was no outcome, since value() returns a default for a missing index.
    return (m_successes + m_errors).value(0);
}

QByteArray SendTestWorld::PublicKey()
{
    const auto key = KeyGenerator::Instance().GetPublicKey(true);
    return QByteArray(reinterpret_cast<const char *>(key.data()), static_cast<int>(key.size()));
}

QByteArray SendTestWorld::OwnKeyHash()
{
    return QByteArray::fromHex(KeyGenerator::Instance().GetHash160().toLatin1());
}

QByteArray SendTestWorld::OwnScript()
{
    return QByteArray::fromHex("76a914") + OwnKeyHash() + QByteArray::fromHex("88ac");
}

QString SendTestWorld::ScriptHash()
{
    return KeyGenerator::Instance().GetScripthashReversed();
}

bool SendTestWorld::PutUtxos(const nlohmann::json &unspent)
{
    // The entries have the same JSON form as the server's answer, so SendTestChain::Unspent can
    // feed both this and ServeUnspent.
    return VlyWalletDatabase::UpdateUtxos(unspent.get<std::vector<electrum::btc_utxo::BtcUtxoElement>>());
}

bool SendTestWorld::PutTransaction(const nlohmann::json &verbose)
{
    // 100 is also the height that SendTestChain::Unspent writes into its entries.
    return VlyWalletDatabase::UpdateVerboseHistory(verbose.get<electrum::transaction_verbose::TransactionVerbose>(), 100);
}

// Drops the table behind the wallet's back through a second connection to the same file. True only
// if the drop worked and reading the cache now really fails; Reset makes the cache anew.
bool SendTestWorld::BreakUtxoTable()
{
    const QString name = QStringLiteral("send-test-breaker");
    bool dropped = false;
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase, which needs the connection to be out of use. The separate name leaves
        // other connections alone.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(m_databaseFolder + QStringLiteral("/vlywallet.db"));
        if (database.open()) {
            QSqlQuery query(database);
            dropped = query.exec(QStringLiteral("DROP TABLE utxo;"));
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    std::vector<electrum::btc_utxo::BtcUtxoElement> utxos;
    return dropped && !VlyWalletDatabase::GetUtxos(utxos);
}

std::vector<electrum::btc_utxo::BtcUtxoElement> SendTestWorld::CachedUtxos() const
{
    std::vector<electrum::btc_utxo::BtcUtxoElement> utxos;
    VlyWalletDatabase::GetUtxos(utxos);
    return utxos;
}

bool SendTestWorld::IsTransactionCached(const QString &txid) const
{
    electrum::transaction_verbose::TransactionVerbose tx;
    std::int64_t height = 0;
    return VlyWalletDatabase::GetVerboseTransaction(txid.toStdString(), tx, height);
}

void SendTestWorld::ServeUnspent(const nlohmann::json &unspent)
{
    m_server.SetResult(QStringLiteral("blockchain.scripthash.listunspent"), unspent);
}

void SendTestWorld::ServeTransactions(const QList<nlohmann::json> &verbose)
{
    QHash<QString, nlohmann::json> byId;
    for (const nlohmann::json &tx : verbose)
        byId.insert(QString::fromStdString(tx.at("txid").get<std::string>()), tx);
    // The map is captured by value because the handler runs after this function has returned. A
    // missing or non-string id becomes an empty text and gets the error answer, like an unknown
    // id.
    m_server.SetHandler(QStringLiteral("blockchain.transaction.get"), [byId](const nlohmann::json &request) {
        const auto &params = request.at("params");
        const QString id = params.empty() || !params[0].is_string() ? QString()
                                                                     : QString::fromStdString(params[0].get<std::string>());
        if (!byId.contains(id))
            return ElectrumReply::Error(-32600, QStringLiteral("No such mempool or blockchain transaction"));
        return ElectrumReply::Result(byId.value(id));
    });
}

// Besides the named cases, "empty" answers with an empty text, and any other word is itself sent
// back as the transaction id.
void SendTestWorld::AnswerBroadcasts(const QString &how)
{
    if (how == QLatin1String("accept")) {
        m_server.SetHandler(kBroadcastMethod, &SendTestChain::AnswerWithTxId);
    } else if (how == QLatin1String("refuse")) {
        m_server.SetError(kBroadcastMethod, -26, QStringLiteral("bad-txns-inputs-missingorspent"));
    } else if (how == QLatin1String("capitals")) {
        m_server.SetHandler(kBroadcastMethod, [](const nlohmann::json &request) {
            ElectrumReply reply = SendTestChain::AnswerWithTxId(request);
            // An error reply has no result member and passes through unchanged.
            if (reply.members.contains("result"))
                reply.members["result"] = QString::fromStdString(reply.members["result"].get<std::string>())
                                              .toUpper()
                                              .toStdString();
            return reply;
        });
    } else {
        const std::string answer = how == QLatin1String("empty") ? std::string() : how.toStdString();
        m_server.SetResult(kBroadcastMethod, answer);
    }
}

QString SendTestWorld::SentId() const
{
    const QList<nlohmann::json> requests = m_server.ReceivedRequests(kBroadcastMethod);
    // Empty unless exactly one broadcast arrived since the last Reset, so an id is never picked
    // from several.
    if (requests.size() != 1 || !requests[0].at("params").at(0).is_string())
        return QString();
    return SendTestChain::RawTxId(QString::fromStdString(requests[0]["params"][0].get<std::string>()));
}

QString SendTestWorld::WithSentId(QString text) const
{
    const QString id = SentId();
    // The replacement is case-sensitive, so {sent} and {SENT} stay distinct. Call it after the
    // send; before that both become empty.
    return text.replace(QLatin1String("{sent}"), id).replace(QLatin1String("{SENT}"), id.toUpper());
}

QString SendTestWorld::OtherIdText(const QString &shown)
{
    // Only %1 is filled here; {sent} stays in the text until WithSentId replaces it.
    return QStringLiteral("The server answered with transaction id %1, but the wallet sent {sent}; the "
                          "transaction may not have been broadcast")
        .arg(shown);
}

bool SendTestWorld::Broadcasts(QList<bitcoin::transaction> &out) const
{
    // No broadcasts at all is a success with an empty list. After a false result the list may hold
    // the transactions read before the bad one.
    out.clear();
    for (const nlohmann::json &request : m_server.ReceivedRequests(kBroadcastMethod)) {
        const auto &params = request.at("params");
        if (params.size() != 1 || !params[0].is_string())
            return false;
        const std::string hex = params[0].get<std::string>();
        // The wallet sends lowercase hex.
        if (std::any_of(hex.begin(), hex.end(), [](char c) { return c >= 'A' && c <= 'F'; }))
            return false;
        bitcoin::data_chunk raw;
        bitcoin::transaction tx;
        if (!bitcoin::decode_base16(raw, hex) || !tx.from_data(raw))
            return false;
        out.append(tx);
    }
    return true;
}

bool SendTestWorld::SingleBroadcast(bitcoin::transaction &out)
{
    QList<bitcoin::transaction> all;
    if (!Broadcasts(all))
        return fail(QStringLiteral("a broadcast is not a lowercase raw transaction"));
    if (all.size() != 1)
        return fail(QStringLiteral("%1 broadcasts").arg(all.size()));
    if (all[0].version() != 1 || all[0].locktime() != 0)
        return fail(QStringLiteral("not version 1 with lock time 0"));
    // Reached only when all checks passed, so `out` is untouched on failure.
    out = all[0];
    return true;
}

int SendTestWorld::RequestCount(const QString &method) const
{
    return m_server.ReceivedRequests(method).size();
}

QStringList SendTestWorld::WarningLines() const
{
    QStringList warnings;
    // lines() returns a copy made under the sink's lock, so other threads may log during the loop.
    // The match is on the whole line, message text included.
    for (const QString &line : m_sink->lines()) {
        if (line.contains(QLatin1String("WARN")))
            warnings.append(line.trimmed());
    }
    return warnings;
}

} // namespace vlywallet::testing
