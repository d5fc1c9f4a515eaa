/*
 * Drives an ElectrumObserver over real local sockets against a scripted server and checks framing,
 * matching of answers to requests, notifications, logging limits, deadlines, reconnection, TLS and
 * shutdown. init() gives each test a fresh plain server with a connected client, and cleanup()
 * takes them down again. Blocking requests run on other threads while the test's thread spins the
 * event loop for both ends; two tests deliberately wait without it. That something did not happen
 * is shown by a later notification that has been handled, or by running past the reconnection
 * timers, not by a fixed sleep. The test that quits the application has to stay last.
 */
#include "api/jsonrpcmessage.h"
#include "api/reconnecthelper.h"
#include "app/registermetatypes.h"
#include "config/vlywalletconfigurator.h"
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "fixtures/electrum/eventloopwait.h"
#include "fixtures/electrum/fixedconfigurator.h"
#include "fixtures/log/memorylogsink.h"
#include "fixtures/tls/testcertificate.h"
#include "requestoutcome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <future>
#include <memory>

using nlohmann::json;
using testing_outcome::FinishBlocking;
using testing_outcome::RunBlocking;
using vlywallet::core::api::INetworkService;
using vlywallet::core::api::NotificationType;
using vlywallet::core::api::ReconnectHelper;
using vlywallet::electrum::ElectrumObserver;
using vlywallet::testing::ElectrumReply;
using vlywallet::testing::ElectrumTestServer;
using vlywallet::testing::TestCertificate;

namespace {

// Upper limit in milliseconds for one wait; a wait that succeeds ends earlier. Request deadlines
// meant never to be the reason a request ends are set above it.
constexpr int kWait = 20000;
/// A short reconnection interval for tests that only count reconnections.
constexpr int kFastInterval = 100;
const QString kBalance = QStringLiteral("blockchain.scripthash.get_balance");
const QString kUnspent = QStringLiteral("blockchain.scripthash.listunspent");

// dump() without indentation writes one line and escapes line feeds inside strings, so the one
// added here is the only one and ends the message.
QByteArray Line(const json &value)
{
    return QByteArray::fromStdString(value.dump()) + '\n';
}

// Copies the request's id into the answer, since the client finds the waiting request by it. The
// test uses this to answer by hand when the server was told to stay silent.
QByteArray AnswerLine(const json &request, const json &result)
{
    return Line({{"jsonrpc", "2.0"}, {"id", request.at("id")}, {"result", result}});
}

/// The balance of script hash "h<digit>" is <digit> confirmed coins-units.
json BalanceFor(const json &request)
{
    // Reads the last character alone, so the hash must end in a digit: "h7" gives '7' - '0' = 7,
    // while "h10" would give 0.
    const std::string hash = request.at("params").at(0).get<std::string>();
    return {{"confirmed", hash.back() - '0'}, {"unconfirmed", 0}};
}

// Has to match the text testing_outcome::Describe makes of a BtcBalance.
QString BalanceText(int confirmed)
{
    return QStringLiteral("confirmed=%1 unconfirmed=0").arg(confirmed);
}

// Counts the notifications whose text, the signal's second argument, equals `text` exactly,
// whatever their type.
int CountTexts(const QSignalSpy &spy, const QString &text)
{
    int count = 0;
    for (const QList<QVariant> &arguments : spy)
        count += arguments.at(1).toString() == text ? 1 : 0;
    return count;
}

// Unlike CountTexts this also compares the type, the signal's first argument, so an error and an
// information with the same text are told apart.
bool HasNotification(const QSignalSpy &spy, NotificationType type, const QString &text)
{
    for (const QList<QVariant> &arguments : spy) {
        if (arguments.at(0).value<NotificationType>() == type && arguments.at(1).toString() == text)
            return true;
    }
    return false;
}

// Asks both ends, because they learn of a connection or a loss at different turns of the event
// loop. The server must have exactly one connection, so a second one beside it makes this false.
bool IsConnected(const ElectrumTestServer &server, const ElectrumObserver &client)
{
    return server.ConnectionCount() == 1
        && client.GetConnectionState() == INetworkService::ConnectionStateConnected;
}

/// A blocking request on a thread of its own, to be waited for without running any event loop.
template <typename Call> std::future<QString> WithoutEventLoop(Call call)
{
    // The launch policy is given because the default one may put the call off until get(), which
    // would run it on the test's own thread.
    return std::async(std::launch::async, [call] { return testing_outcome::OutcomeOf(call); });
}

/// A request that takes no answer at all: whatever the server says leaves it unsettled.
class DeafRequest : public vlywallet::api::JsonRpcMessage<std::string>
{
public:
    // On the wire this is an ordinary balance request, so the server answers it. OnAnswer below
    // drops the answer, and the request never settles itself.
    DeafRequest() { Init(QStringLiteral("blockchain.scripthash.get_balance"), {QStringLiteral("h1")}); }
    void OnAnswer(const json &) override { }
};

// Changes the interval of the reconnection policy, found among the client's child objects. A
// failed QVERIFY in here returns from this helper only: the test is marked as failed, but its
// caller goes on.
void SetInterval(ElectrumObserver &client, int ms)
{
    auto *policy = client.findChild<ReconnectHelper *>();
    QVERIFY(policy);
    policy->intervalMs = ms;
}

/// A client of `server` over plain TCP, connected when the call returns.
std::unique_ptr<ElectrumObserver> ConnectedClient(ElectrumTestServer &server)
{
    FixedConfigurator settings = FixedConfigurator::Plain(server.Url());
    auto client = std::make_unique<ElectrumObserver>(&settings);
    // The event loop has not run since the client was made, so its connection is not in this count
    // yet. The wait below needs the count to rise, which keeps connections accepted earlier from
    // passing for this one.
    const int before = server.AcceptedCount();
    // When no connection comes within kWait the caller gets a null pointer, which init() checks
    // for.
    if (!QTest::qWaitFor(
            [&] {
                return server.AcceptedCount() > before
                    && client->GetConnectionState() == INetworkService::ConnectionStateConnected;
            },
            kWait))
        return nullptr;
    return client;
}

/// Sends `bytes` and waits until the client has taken them all from its socket, so that a
/// test may look at what they did (or did not do) without waiting for a time.
bool SendAndWaitUntilTaken(ElectrumTestServer &server, ElectrumObserver &client, const QByteArray &bytes)
{
    auto *socket = client.findChild<QTcpSocket *>();
    if (socket == nullptr)
        return false;
    // The spy is attached before the bytes are sent, so their arrival cannot be missed.
    QSignalSpy arrived(socket, &QIODevice::readyRead);
    server.SendRaw(bytes);
    // An empty socket alone proves nothing, because it is also empty before the bytes arrive. Keep
    // `bytes` short: a long string may come in several parts, and the condition can hold after the
    // first.
    return QTest::qWaitFor([&] { return !arrived.isEmpty() && socket->bytesAvailable() == 0; }, kWait);
}

/// Runs the loop past a marker of twice the client's reconnection interval: every reconnection
/// timer started before has had its turn, so a reconnection that must not come would have come.
bool PastEveryReconnectionTimer(ElectrumObserver &client)
{
    auto *policy = client.findChild<ReconnectHelper *>();
    // With kFastInterval the marker lies at 200 ms, against 100 ms for a reconnection timer. A
    // client without a policy gives false, so the caller's check fails instead of passing for
    // nothing.
    return policy != nullptr && vlywallet::testing::PastEveryTimerOf(2 * policy->intervalMs, kWait);
}

} // namespace

// Qt Test runs init() and cleanup() around each data row too, so a deadline, interval or server
// answer set in one row does not reach the next.
class TestElectrumObserver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        vlywallet::registerMetaTypes(); // as the program's start-up does
        // Checked first, so that a certificate that could not be made shows up here and not as a
        // failed handshake in a later test.
        QVERIFY(!TestCertificate::Shared().IsNull());
        // The trust holds for the whole process, so the test with an untrusted server needs a
        // certificate of its own.
        TestCertificate::Shared().TrustInThisProcess();
    }

    // Every test gets a plain server with a connected client; some make their own besides.
    void init()
    {
        m_server = std::make_unique<ElectrumTestServer>();
        // Must come before the client, which starts connecting in its constructor and would be
        // refused.
        QVERIFY(m_server->Listen());
        m_client = ConnectedClient(*m_server);
        QVERIFY(m_client);
    }

    void cleanup()
    {
        // The client goes first; in the other order it would see the server's end as a lost
        // connection.
        m_client.reset();
        m_server.reset();
    }

    void connectsAtOnceAndWritesTheRequestLine()
    {
        ElectrumTestServer server;
        QVERIFY(server.Listen());
        server.SetResult(QStringLiteral("blockchain.headers.subscribe"), {{"height", 5}, {"hex", "00"}});
        FixedConfigurator settings = FixedConfigurator::Plain(server.Url());
        ElectrumObserver client(&settings);
        // The constructor has begun to connect, but the outcome arrives through the event loop,
        // which has not run yet. Spies attached here therefore miss nothing.
        QSignalSpy notes(&client, &INetworkService::ConnectionNotification);
        QSignalSpy connected(&client, &INetworkService::Connected);
        // The constructor starts the service by itself, without a call to Start().
        QCOMPARE(client.GetServiceState(), vlywallet::core::api::IService::ServiceStateStarted);
        QCOMPARE(client.ServiceName(), QStringLiteral("ElectrumObserver"));
        QVERIFY(connected.wait(kWait));
        QCOMPARE(client.GetConnectionState(), INetworkService::ConnectionStateConnected);
        QVERIFY(
            HasNotification(notes, vlywallet::core::api::NotificationTypeInfo, QStringLiteral("Connected")));

        QCOMPARE(FinishBlocking([&] { return vlywallet::electrum::SubscribeHeaders(&client); }),
                 QStringLiteral("5"));
        // One line in total: the client sends nothing of its own accord when it connects.
        QCOMPARE(server.ReceivedLines().size(), 1);
        // Pins the exact text, including the order of the members, the blanks after colons and
        // commas, and an id that is a UUID in braces. Comparing parsed JSON would not notice a
        // change in these.
        const QRegularExpression shape(QStringLiteral(
            R"(^\{"jsonrpc": "2\.0", "method": "blockchain\.headers\.subscribe", "params": \[\], )"
            R"("id": "\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\}"\}$)"));
        QVERIFY2(shape.match(QString::fromUtf8(server.ReceivedLines().first())).hasMatch(),
                 server.ReceivedLines().first().constData());
        QCOMPARE(client.PendingRequestCount(), std::size_t(0));
    }

    void answersSurviveAnyFraming_data()
    {
        // The word in `shape` selects how the test below sets up the server. In each case three
        // requests made together must get their own three answers.
        QTest::addColumn<QString>("shape");
        QTest::newRow("whole lines") << QStringLiteral("whole");
        QTest::newRow("split into 5-byte pieces") << QStringLiteral("split");
        QTest::newRow("three answers in one write") << QStringLiteral("joined");
        QTest::newRow("invalid lines between") << QStringLiteral("invalid");
        QTest::newRow("carriage return line ends") << QStringLiteral("crlf");
        QTest::newRow("reverse order, one write") << QStringLiteral("reversed");
    }
    void answersSurviveAnyFraming()
    {
        QFETCH(QString, shape);
        ElectrumTestServer &server = *m_server;
        if (shape == QLatin1String("reversed")) {
            // The server only records the requests; the answers are sent by hand below, once all
            // three are in.
            server.SetReply(kBalance, ElectrumReply::None());
        } else if (shape == QLatin1String("invalid") || shape == QLatin1String("crlf")) {
            const bool crlf = shape == QLatin1String("crlf");
            // Captures by value, because the server keeps the handler after `crlf` has gone out of
            // scope.
            server.SetHandler(kBalance, [crlf](const json &request) {
                QByteArray answer = AnswerLine(request, BalanceFor(request));
                if (crlf)
                    return ElectrumReply::Raw(answer.insert(answer.size() - 1, '\r'));
                // Each broken line must be dropped by itself. If {"cut": or [1,2 were held back to
                // be completed by what follows, they would swallow the real answer.
                return ElectrumReply::Raw("not json\n\n{\"cut\":\n[1,2\n" + answer + "}}}\n");
            });
        } else {
            server.SetHandler(kBalance,
                              [](const json &request) { return ElectrumReply::Result(BalanceFor(request)); });
        }
        // Pieces this small spread one answer over many writes, so the client has to collect a
        // line before reading it.
        if (shape == QLatin1String("split"))
            server.SetSplit(5, 5);
        // Three is also the number of requests made below, so their answers can go out together.
        if (shape == QLatin1String("joined"))
            server.SetJoin(3);
        auto &client = m_client;

        QList<QFuture<QString>> results;
        for (int i = 1; i <= 3; ++i) {
            const QString hash = QStringLiteral("h%1").arg(i);
            // `hash` is copied because the pool may run the call after this turn of the loop has
            // ended.
            results << RunBlocking(
                [&client, hash] { return vlywallet::electrum::RequestBalance(client.get(), hash); });
        }
        if (shape == QLatin1String("reversed")) {
            // All three must have arrived before the first answer goes out, otherwise the order
            // could not be reversed.
            QTRY_COMPARE_WITH_TIMEOUT(server.ReceivedRequests().size(), 3, kWait);
            QByteArray answers;
            const auto requests = server.ReceivedRequests();
            // The last request is answered first, so a client that matched answers by arrival
            // instead of by id would swap the first and the last balance.
            for (auto it = requests.crbegin(); it != requests.crend(); ++it)
                answers += AnswerLine(*it, BalanceFor(*it));
            server.SendRaw(answers);
        }
        for (int i = 0; i < 3; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(results[i].isFinished(), kWait);
            // Request i asked for "h<i+1>", so a mixed-up answer shows as the wrong number.
            QCOMPARE(results[i].result(), BalanceText(i + 1));
        }
        QCOMPARE(client->PendingRequestCount(), std::size_t(0));
    }

    void answerWaitsForItsLineFeed()
    {
        ElectrumTestServer &server = *m_server;
        // Keeps the server silent, so that the test decides byte by byte what the client gets.
        server.SetReply(kBalance, ElectrumReply::None());
        auto &client = m_client;
        auto result = RunBlocking(
            [&] { return vlywallet::electrum::RequestBalance(client.get(), QStringLiteral("h4")); });
        QTRY_COMPARE_WITH_TIMEOUT(server.ReceivedRequests().size(), 1, kWait);
        const QByteArray answer
            = AnswerLine(server.ReceivedRequests().first(), BalanceFor(server.ReceivedRequests().first()));

        // A complete object, no line feed yet: the client has it and still waits.
        QVERIFY(SendAndWaitUntilTaken(server, *client, answer.left(answer.size() - 1)));
        // The request is still in the table, so closing the outer brace alone does not complete an
        // answer.
        QCOMPARE(client->PendingRequestCount(), std::size_t(1));
        QVERIFY(!result.isFinished());
        // The line feed arrives by itself and must complete the bytes already buffered.
        server.SendRaw("\n");
        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), kWait);
        QCOMPARE(result.result(), BalanceText(4));
    }

    void answerWithMethodIsOnlyAnAnswer()
    {
        ElectrumTestServer &server = *m_server;
        // The answer carries the request's id and also looks like a header notification for height
        // 7.
        server.SetReply(kBalance,
                        ElectrumReply::Members({{"method", "blockchain.headers.subscribe"},
                                                {"params", {{{"height", 7}}}},
                                                {"result", {{"confirmed", 3}, {"unconfirmed", 0}}}}));
        auto &client = m_client;
        QSignalSpy heights(client.get(), &ElectrumObserver::NewBlockHeightBySubscribe);
        QCOMPARE(FinishBlocking(
                     [&] { return vlywallet::electrum::RequestBalance(client.get(), QStringLiteral("h3")); }),
                 BalanceText(3));
        // A real notification follows on the same connection. Lines are handled in order, so by
        // the time 9 arrives a wrongly announced 7 would already be in the spy.
        server.SendNotification(QStringLiteral("blockchain.headers.subscribe"), {{{"height", 9}}});
        QVERIFY(heights.wait(kWait));
        // Exactly one height means that the answer's `method` and `params` were ignored.
        QCOMPARE(heights.size(), 1);
        QCOMPARE(heights.first().first().value<uint64_t>(), uint64_t(9));
    }

    // A line that cannot be read may be the answer a request waits for: it leaves a warning,
    // cut like the traffic log and with its control characters escaped. Blank lines do not.
    void unreadableLinesAreLogged_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("logged");
        // An empty `logged` means that no warning may appear at all; otherwise it is the exact
        // text expected after the fixed prefix.
        QTest::newRow("not JSON") << QByteArray("{\"id\": \"{x}\", result")
                                  << QStringLiteral("{\"id\": \"{x}\", result");
        // Well-formed JSON, but with one array more inside another than the depth limit allows.
        QTest::newRow("nests too deep") << QByteArray(vlywallet::electrum::kMaxJsonDepth + 1, '[')
                + QByteArray(vlywallet::electrum::kMaxJsonDepth + 1, ']')
                                        << QString(vlywallet::electrum::kMaxJsonDepth + 1, QLatin1Char('['))
                + QString(vlywallet::electrum::kMaxJsonDepth + 1, QLatin1Char(']'));
        // The escape character becomes \x1b and the carriage return \x0d, so a server cannot move
        // the cursor or start a new line in the log.
        QTest::newRow("control characters")
            << QByteArray("bad\x1b[2J\rline") << QStringLiteral("bad\\x1b[2J\\x0dline");
        // The first 2000 characters stay, followed by the full length of 100000 bytes.
        QTest::newRow("long") << QByteArray(100000, 'z')
                              << QString(2000, QLatin1Char('z')) + QStringLiteral(" ... (100000 bytes)");
        // A blank and a carriage return count as an empty line.
        QTest::newRow("blank") << QByteArray(" \r") << QString();
    }
    void unreadableLinesAreLogged()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, logged);
        // Installed before the line is sent, so that the warning cannot come before the sink.
        const auto log = testlog::installMemorySink();
        QSignalSpy heights(m_client.get(), &ElectrumObserver::NewBlockHeightBySubscribe);
        m_server->SendRaw(line + '\n');
        // A readable line after it shows that the unreadable one has been handled.
        m_server->SendNotification(QStringLiteral("blockchain.headers.subscribe"), {{{"height", 9}}});
        QVERIFY(heights.wait(kWait));
        const QString prefix
            = QStringLiteral("Dropped a line from Electrum that is not JSON or nests too deep: ");
        if (logged.isEmpty()) {
            QCOMPARE(log->containing(prefix), 0);
            return;
        }
        QCOMPARE(log->count(QStringLiteral("WARN"), prefix), 1);
        // The check above counts warnings with the prefix, whatever follows it. This one includes
        // the line feed, so the logged text must end exactly where expected.
        QCOMPARE(log->count(QStringLiteral("WARN"), prefix + logged + QLatin1Char('\n')), 1);
    }

    void strayAndLateAnswersChangeNothing()
    {
        ElectrumTestServer &server = *m_server;
        server.SetReply(kBalance, ElectrumReply::None());
        auto &client = m_client;

        auto result = RunBlocking(
            [&] { return vlywallet::electrum::RequestBalance(client.get(), QStringLiteral("h5")); });
        QTRY_COMPARE_WITH_TIMEOUT(server.ReceivedRequests().size(), 1, kWait);
        const json request = server.ReceivedRequests().first();
        // Carries 8 while the request asked for "h5", so a stray answer taken by mistake would
        // show in the result.
        const json balance = {{"confirmed", 8}, {"unconfirmed", 0}};
        // Four ids that match no request: an unknown UUID, a number, text that is not a UUID, and
        // null.
        server.SendRaw(Line({{"id", "{00000000-0000-0000-0000-000000000001}"}, {"result", balance}})
                       + Line({{"id", 5}, {"result", balance}})
                       + Line({{"id", "not a uuid"}, {"result", balance}})
                       + Line({{"id", nullptr}, {"result", balance}}));
        // A notification after them shows that they have been read.
        QSignalSpy heights(client.get(), &ElectrumObserver::NewBlockHeightBySubscribe);
        server.SendNotification(QStringLiteral("blockchain.headers.subscribe"), {{{"height", 9}}});
        QVERIFY(heights.wait(kWait));
        QVERIFY(!result.isFinished());
        QCOMPARE(client->PendingRequestCount(), std::size_t(1));
        // The real answer still settles the request after the strays, so they neither removed nor
        // replaced its entry.
        server.SendRaw(AnswerLine(request, BalanceFor(request)));
        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), kWait);
        QCOMPARE(result.result(), BalanceText(5));
        QCOMPARE(client->PendingRequestCount(), std::size_t(0));

        // Past its deadline the caller has its Timeout and the table lets the request go: requests
        // nobody answers must not pile up for the rest of the run.
        client->SetRequestTimeout(std::chrono::milliseconds(200));
        // Leaves only the requests of the following rounds, so first() below is one that has timed
        // out.
        server.ClearReceived();
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(FinishBlocking([&] {
                         return vlywallet::electrum::RequestBalance(client.get(), QStringLiteral("h6"));
                     }),
                     QStringLiteral("error 3: Timeout"));
            // Already zero when the caller has its Timeout, with no further wait; three rounds
            // would otherwise leave three entries.
            QCOMPARE(client->PendingRequestCount(), std::size_t(0));
        }
        // The late answer finds nothing to settle.
        const json lateRequest = server.ReceivedRequests().first();
        // The id was known to the client once, but its entry went with the timeout. The
        // notification sent next shows that the late answer has been read.
        server.SendRaw(AnswerLine(lateRequest, BalanceFor(lateRequest)));
        server.SendNotification(QStringLiteral("blockchain.headers.subscribe"), {{{"height", 10}}});
        QVERIFY(heights.wait(kWait));
        QCOMPARE(client->PendingRequestCount(), std::size_t(0));
    }

    // The traffic log keeps the beginning of a long line and its length, never megabytes.
    void longTrafficIsLoggedCut()
    {
        const auto log = testlog::installMemorySink();
        json list = json::array();
        // An entry takes at least 110 bytes as JSON, so the answer is over two million bytes long,
        // still below the cap on a line.
        for (int i = 0; i < 20000; ++i)
            list.push_back({{"tx_hash", std::string(64, 'a')}, {"tx_pos", i}, {"value", 0}, {"height", 5}});
        m_server->SetResult(kUnspent, list);
        m_server->SetResult(QStringLiteral("blockchain.transaction.broadcast"), "ok");
        ElectrumObserver *raw = m_client.get();
        // The described list holds 20000 hashes of 64 characters. Its size shows that the caller
        // gets the complete answer and only the log is cut.
        QCOMPARE(FinishBlocking([raw] {
                     return vlywallet::electrum::RequestUnspent(raw, QStringLiteral("h1"));
                 }).size()
                     > 100000,
                 true);
        const QString rawTransaction(100000, QLatin1Char('f'));
        QCOMPARE(FinishBlocking([raw, rawTransaction] {
                     return vlywallet::electrum::SendTransaction(raw, rawTransaction);
                 }),
                 QStringLiteral("ok"));

        // Returns the size of the longest log line containing `prefix`, or 0 when there is none,
        // which then fails the lower bound below.
        const auto longest = [&log](const QString &prefix) {
            int size = 0;
            for (const QString &line : log->lines())
                size = line.contains(prefix) ? std::max(size, int(line.size())) : size;
            return size;
        };
        const int received = longest(QStringLiteral("Received from Electrum: {\"id\""));
        const int sent = longest(QStringLiteral(
            "Sent to Electrum: {\"jsonrpc\": \"2.0\", \"method\": \"blockchain.transaction.broadcast\""));
        // 2000 characters of the message stay; the remaining room up to 2200 is for the log's own
        // prefix and the note on the length.
        QVERIFY2(received > 2000 && received < 2200, qPrintable(QString::number(received)));
        QVERIFY2(sent > 2000 && sent < 2200, qPrintable(QString::number(sent)));
        // Two lines are cut, the received list and the sent transaction. The short request and the
        // short answer stay whole.
        QCOMPARE(log->containing(QStringLiteral(" bytes)")), 2);
    }

    // A flood of lines, each short enough to be logged whole, reaches the log only as far as its
    // budget goes; every line left out is counted, and the counts are logged as the budget has
    // room again.
    void aFloodOfLinesIsLoggedWithinItsBudget()
    {
        const auto log = testlog::installMemorySink();
        ElectrumTestServer &server = *m_server;
        QSignalSpy heights(m_client.get(), &ElectrumObserver::NewBlockHeightBySubscribe);
        // Long lines, still logged whole, so that few of them pass the budget's burst.
        const QByteArray line = Line({{"jsonrpc", "2.0"},
                                      {"method", "blockchain.headers.subscribe"},
                                      {"params", {{{"height", 77}, {"hex", std::string(1800, 'a')}}}}});
        const int lines = 5000; // about twice the budget's burst in logged text
        QByteArray flood;
        // Reserves the full size, so that appending 5000 long lines does not copy the buffer over
        // and over.
        flood.reserve(line.size() * lines);
        for (int i = 0; i < lines; ++i)
            flood += line;
        QElapsedTimer clock;
        clock.start();
        server.SendRaw(flood);
        // Leaving lines out of the log must not lose their notifications: all 5000 heights have to
        // arrive.
        QTRY_COMPARE_WITH_TIMEOUT(heights.size(), lines, kWait);

        // The budget refills as time goes: one more line at a time until one fits again and
        // brings the last count with it.
        const QString marker = QStringLiteral("Received from Electrum: ");
        const QRegularExpression leftOut(QStringLiteral("Traffic with Electrum: (\\d+) lines not logged"));
        const auto loggedLines = [&log, &marker] { return log->containing(marker); };
        int sent = lines;
        // Sends one line per turn, waits until the client has handled it, and stops when the
        // number of logged lines has grown. Checking without that inner wait could miss the line's
        // own log entry.
        const bool fitAgain = QTest::qWaitFor(
            [&] {
                const int before = loggedLines();
                server.SendRaw(line);
                ++sent;
                return QTest::qWaitFor([&] { return heights.size() == sent; }, kWait)
                    && loggedLines() > before;
            },
            kWait);
        QVERIFY(fitAgain);
        QCOMPARE(heights.size(), sent);
        // Read after the last line was handled, so it covers all the time in which the budget
        // could refill.
        const qint64 elapsedMs = clock.elapsed();

        qint64 textBytes = 0;
        int logged = 0;
        qint64 counted = 0;
        for (const QString &entry : log->lines()) {
            const int at = entry.indexOf(marker);
            if (at >= 0) {
                // Without the prefix and the line feed every log line has.
                textBytes += entry.trimmed().size() - at - marker.size();
                ++logged;
            }
            const QRegularExpressionMatch count = leftOut.match(entry);
            if (count.hasMatch()) {
                // A line that reports a count uses up budget as well, at a fixed charge, and has
                // to be included in the total.
                textBytes += qint64(vlywallet::electrum::TrafficLogBudget::kLeftOutLineBytes);
                counted += count.captured(1).toLongLong();
            }
        }
        // Each line sent is either logged or part of a logged count; none is lost and none counted
        // twice.
        QCOMPARE(logged + counted, qint64(sent));
        const qint64 burst = qint64(vlywallet::electrum::TrafficLogBudget::kBurstBytes);
        // What the refill can have added at most, with one second of slack: after 3000 ms that is
        // four seconds' worth.
        const qint64 regained
            = qint64(vlywallet::electrum::TrafficLogBudget::kBytesPerSecond) * (elapsedMs + 1000) / 1000;
        // The lower bound rules out a log that simply stays silent, the upper one a budget that
        // does not hold.
        QVERIFY2(textBytes > burst / 2 && textBytes <= burst + regained,
                 qPrintable(QString::number(textBytes)));
    }

    // A request class that cannot take the answer it was sent still ends at once.
    void anAnswerThatSettlesNothingEndsTheRequest()
    {
        m_server->SetHandler(kBalance,
                             [](const json &request) { return ElectrumReply::Result(BalanceFor(request)); });
        ElectrumObserver *raw = m_client.get();
        // Well above kWait, so a request that ended only by its deadline would give "still
        // waiting" and fail the comparison.
        raw->SetRequestTimeout(std::chrono::minutes(10));
        QCOMPARE(FinishBlocking([raw] {
                     return vlywallet::electrum::AwaitRequest(raw, std::make_shared<DeafRequest>());
                 }),
                 QStringLiteral("error 2: Malformed JsonRpc answer;"));
        // The entry has to go even though the request itself never took its answer.
        QCOMPARE(raw->PendingRequestCount(), std::size_t(0));
    }

    // A server that sends more than a line may hold (with its line feed or without one ever
    // coming) loses its connection; what waited fails at once, the client reconnects as after any
    // loss, and the log tells the size, not the bytes.
    void linesBeyondTheCapEndTheConnection_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("dropped");
        // The two rows with a complete answer lie one byte apart, so they pin the limit as
        // inclusive: a line of exactly the cap is still read.
        QTest::newRow("answer of exactly the cap") << QStringLiteral("answer at cap") << false;
        QTest::newRow("answer one byte over the cap") << QStringLiteral("answer over cap") << true;
        QTest::newRow("one byte over without a line feed") << QStringLiteral("no line feed") << true;
        QTest::newRow("no line feed, in many writes") << QStringLiteral("many writes") << true;
        QTest::newRow("lines before the long one still count") << QStringLiteral("after a line") << true;
    }
    void linesBeyondTheCapEndTheConnection()
    {
        QFETCH(QString, shape);
        QFETCH(bool, dropped);
        const auto log = testlog::installMemorySink();
        ElectrumTestServer &server = *m_server;
        server.SetReply(kBalance, ElectrumReply::None());
        ElectrumObserver *raw = m_client.get();
        SetInterval(*raw, kFastInterval);
        raw->SetRequestTimeout(std::chrono::minutes(10));
        QSignalSpy heights(raw, &ElectrumObserver::NewBlockHeightBySubscribe);
        auto result
            = RunBlocking([raw] { return vlywallet::electrum::RequestBalance(raw, QStringLiteral("h3")); });
        // The request has to be waiting before the long line comes, because the test checks what
        // happens to it.
        QTRY_COMPARE_WITH_TIMEOUT(server.ReceivedRequests().size(), 1, kWait);
        const json request = server.ReceivedRequests().first();
        const int cap = vlywallet::electrum::kMaxLineSize;

        // The answer, padded with blanks inside the object to `size` bytes before its line feed.
        const auto padded = [&request](int size) -> QByteArray {
            // Takes off the closing brace and the line feed, pads, and puts both back. For a size
            // of 100 and 80 bytes left, 19 blanks and the brace make 100 before the line feed, and
            // the JSON stays valid.
            QByteArray line = AnswerLine(request, BalanceFor(request));
            line.chop(2); // "}\n"
            return line + QByteArray(size - line.size() - 1, ' ') + "}\n";
        };
        if (shape == QLatin1String("answer at cap")) {
            server.SendRaw(padded(cap));
        } else if (shape == QLatin1String("answer over cap")) {
            server.SendRaw(padded(cap + 1));
        } else if (shape == QLatin1String("no line feed")) {
            server.SendRaw(QByteArray(cap + 1, 'x'));
        } else if (shape == QLatin1String("many writes")) {
            // Forty pieces of 1048576 bytes: sixteen make exactly the cap of 16777216, so the
            // limit is passed with the seventeenth, long before the last.
            for (int i = 0; i < 40; ++i)
                server.SendRaw(QByteArray(1 << 20, '['));
        } else {
            // A complete notification comes first and has to be delivered although the bytes
            // behind it end the connection.
            server.SendRaw(R"({"method":"blockchain.headers.subscribe","params":[{"height":77}]})"
                           "\n"
                           + QByteArray(cap + 1, ' '));
        }

        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), kWait);
        // At the cap the answer is taken as usual: the first connection stays and no error is
        // logged.
        if (!dropped) {
            QCOMPARE(result.result(), BalanceText(3));
            QCOMPARE(server.AcceptedCount(), 1);
            QCOMPARE(log->errorsContaining(QStringLiteral("Electrum")), 0);
            return;
        }
        // The caller learns the reason itself, not the general text for a lost connection.
        QCOMPARE(result.result(),
                 QStringLiteral("error 3: ") + QLatin1String(vlywallet::electrum::kLineTooLongText));
        QCOMPARE(heights.size(), shape == QLatin1String("after a line") ? 1 : 0);
        QCOMPARE(log->errorsContaining(QStringLiteral("over 16777216 bytes")), 1);
        // No log line may hold any long part of the oversized data.
        for (const QString &line : log->lines())
            QVERIFY2(line.size() < 500, qPrintable(line.left(200)));

        // Connected again after the policy's interval, and the new connection works.
        QTRY_VERIFY_WITH_TIMEOUT(server.AcceptedCount() == 2 && IsConnected(server, *raw), kWait);
        // The server was told not to answer this method, so it needs a handler before the new
        // connection can be tried.
        server.SetHandler(kBalance,
                          [](const json &answered) { return ElectrumReply::Result(BalanceFor(answered)); });
        QCOMPARE(
            FinishBlocking([raw] { return vlywallet::electrum::RequestBalance(raw, QStringLiteral("h4")); }),
            BalanceText(4));
    }

    void notifications_data()
    {
        QTest::addColumn<QByteArray>("line");
        // One entry per signal: `heights` has the numbers, `scripts` the list of texts each script
        // hash signal carried. The texts are JSON, so strings keep their quotes.
        QTest::addColumn<QList<quint64>>("heights");
        QTest::addColumn<QList<QStringList>>("scripts");
        const QList<quint64> noHeights;
        const QList<QStringList> noScripts;
        const QByteArray headers = R"({"jsonrpc":"2.0","method":"blockchain.headers.subscribe","params":)";
        const QByteArray scripthash
            = R"({"jsonrpc":"2.0","method":"blockchain.scripthash.subscribe","params":)";
        QTest::newRow("height") << headers + R"([{"height":800000,"hex":"00"}]})" << QList<quint64> {800000}
                                << noScripts;
        QTest::newRow("height as float")
            << headers + R"([{"height":800000.0}]})" << QList<quint64> {800000} << noScripts;
        // The fraction is cut, not rounded: 12.9 gives 12.
        QTest::newRow("height fraction")
            << headers + R"([{"height":12.9}]})" << QList<quint64> {12} << noScripts;
        QTest::newRow("height as text") << headers + R"([{"height":"800000"}]})" << noHeights << noScripts;
        // 1e300 does not fit a 64-bit height and must be dropped instead of converted to some
        // other number.
        QTest::newRow("height out of range") << headers + R"([{"height":1e300}]})" << noHeights << noScripts;
        QTest::newRow("no header") << headers + "[]}" << noHeights << noScripts;
        QTest::newRow("header not object") << headers + "[5]}" << noHeights << noScripts;
        QTest::newRow("headers without params")
            << QByteArray(R"({"method":"blockchain.headers.subscribe"})") << noHeights << noScripts;
        QTest::newRow("hash and status")
            << scripthash + R"(["ab12","f00d"]})" << noHeights
            << QList<QStringList> {{QStringLiteral("\"ab12\""), QStringLiteral("\"f00d\"")}};
        // A null is left out of the list instead of being passed on as text, so the receiver gets
        // the hash alone.
        QTest::newRow("null status skipped") << scripthash + R"(["ab12",null]})" << noHeights
                                             << QList<QStringList> {{QStringLiteral("\"ab12\"")}};
        // Empty params still give one signal, with an empty list. The row without params below
        // gives none.
        QTest::newRow("empty params")
            << scripthash + "[]}" << noHeights << QList<QStringList> {QStringList()};
        // The object's text value is passed on, while the number is left out.
        QTest::newRow("params object") << scripthash + R"({"a":"ab12","b":7}})" << noHeights
                                       << QList<QStringList> {{QStringLiteral("\"ab12\"")}};
        // A single value outside an array is treated as a list of one.
        QTest::newRow("lone param") << scripthash + R"("ab12"})" << noHeights
                                    << QList<QStringList> {{QStringLiteral("\"ab12\"")}};
        QTest::newRow("scripthash without params")
            << QByteArray(R"({"method":"blockchain.scripthash.subscribe"})") << noHeights << noScripts;
        QTest::newRow("other method")
            << QByteArray(R"({"method":"server.banner","params":["hi"]})") << noHeights << noScripts;
        QTest::newRow("method not text")
            << QByteArray(R"({"method":5,"params":[{"height":3}]})") << noHeights << noScripts;
        // A notification wrapped in an array is not unpacked.
        QTest::newRow("array") << QByteArray(
            R"([{"method":"blockchain.headers.subscribe","params":[{"height":3}]}])")
                               << noHeights << noScripts;
        QTest::newRow("neither id nor method")
            << QByteArray(R"({"params":[{"height":3}]})") << noHeights << noScripts;
    }
    void notifications()
    {
        QFETCH(QByteArray, line);
        QFETCH(QList<quint64>, heights);
        QFETCH(QList<QStringList>, scripts);
        ElectrumTestServer &server = *m_server;
        auto &client = m_client;
        QList<quint64> gotHeights;
        QList<QStringList> gotScripts;
        connect(client.get(), &ElectrumObserver::NewBlockHeightBySubscribe, this,
                [&gotHeights](uint64_t height) { gotHeights << height; });
        // Collects one list per signal, so that an empty list can be told from no signal.
        connect(client.get(), &ElectrumObserver::NewTransactionBySubscribe, this,
                [&gotScripts](const QVector<QString> &texts) { gotScripts << QStringList(texts.toList()); });

        // A height notification after the line under test shows that the line has been handled.
        constexpr quint64 kSentinel = 424242;
        // The number in the text must equal kSentinel. No row may use it as its own height, since
        // it is removed before the comparison.
        server.SendRaw(line + '\n'
                       + R"({"method":"blockchain.headers.subscribe","params":[{"height":424242}]})" + '\n');
        QTRY_VERIFY_WITH_TIMEOUT(gotHeights.contains(kSentinel), kWait);
        gotHeights.removeAll(kSentinel);
        QCOMPARE(gotHeights, heights);
        QCOMPARE(gotScripts, scripts);
    }

    void requestFailsAtOnceWhenNotConnected()
    {
        ElectrumTestServer server;
        QVERIFY(server.Listen());
        // Listening first gives the URL a real port, and closing it afterwards makes the attempt
        // end in a refusal.
        server.StopListening(); // the port now refuses connections
        FixedConfigurator settings = FixedConfigurator::Plain(server.Url());
        ElectrumObserver client(&settings);
        // Three times kWait, so the quick failure below cannot be the deadline.
        client.SetRequestTimeout(std::chrono::milliseconds(60000));
        QSignalSpy notes(&client, &INetworkService::ConnectionNotification);
        // The text is compared exactly, including the two blanks after "error".
        QTRY_VERIFY_WITH_TIMEOUT(HasNotification(notes, vlywallet::core::api::NotificationTypeError,
                                                 QStringLiteral("socket error  ConnectionRefusedError")),
                                 kWait);
        QCOMPARE(FinishBlocking(
                     [&] { return vlywallet::electrum::RequestUnspent(&client, QStringLiteral("h1")); }),
                 QStringLiteral("error 3: Not connected to the Electrum server"));
        QCOMPARE(client.PendingRequestCount(), std::size_t(0));
    }

    void waitingRequestsFailWhenTheConnectionEnds_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("outcome");
        // The two reasons are kept apart: the server ended the connection, or the client itself
        // was stopped or destroyed.
        const QString lost = QStringLiteral("error 3: Connection to the Electrum server was lost");
        const QString stopped = QStringLiteral("error 3: Electrum client stopped");
        QTest::newRow("server drops") << QStringLiteral("drop") << lost;
        QTest::newRow("server closes") << QStringLiteral("close") << lost;
        QTest::newRow("client stops") << QStringLiteral("stop") << stopped;
        QTest::newRow("client destroyed") << QStringLiteral("destroy") << stopped;
    }
    void waitingRequestsFailWhenTheConnectionEnds()
    {
        QFETCH(QString, ending);
        QFETCH(QString, outcome);
        ElectrumTestServer &server = *m_server;
        server.SetReply(kBalance, ElectrumReply::None());
        server.SetReply(kUnspent, ElectrumReply::None());
        auto &client = m_client;
        client->SetRequestTimeout(std::chrono::milliseconds(60000));
        // The requests capture the plain pointer, because one row resets the unique_ptr while they
        // are still waiting.
        ElectrumObserver *raw = client.get();
        auto balance
            = RunBlocking([raw] { return vlywallet::electrum::RequestBalance(raw, QStringLiteral("h1")); });
        auto unspent
            = RunBlocking([raw] { return vlywallet::electrum::RequestUnspent(raw, QStringLiteral("h1")); });
        // With both lines at the server, both requests are past sending and waiting for an answer
        // when the connection ends.
        QTRY_COMPARE_WITH_TIMEOUT(server.ReceivedLines().size(), 2, kWait);
        QCOMPARE(client->PendingRequestCount(), std::size_t(2));

        if (ending == QLatin1String("drop"))
            server.DropConnections();
        else if (ending == QLatin1String("close"))
            server.CloseConnections();
        else if (ending == QLatin1String("stop"))
            client->Stop();
        else
            client.reset();
        // Both must end, not only the one that was sent first.
        QTRY_VERIFY_WITH_TIMEOUT(balance.isFinished() && unspent.isFinished(), kWait);
        QCOMPARE(balance.result(), outcome);
        QCOMPARE(unspent.result(), outcome);
        // In the row that destroys the client there is no table left to ask.
        if (client)
            QCOMPARE(client->PendingRequestCount(), std::size_t(0));
    }

    void answerWrittenJustBeforeTheCloseIsKept()
    {
        ElectrumTestServer &server = *m_server;
        server.SetHandler(kBalance, [&server](const json &request) {
            // A zero timer fires on a later turn of the event loop, so the answer returned below
            // is written before the close.
            QTimer::singleShot(0, &server, [&server] { server.CloseConnections(); });
            return ElectrumReply::Result(BalanceFor(request));
        });
        auto &client = m_client;
        SetInterval(*client, 10);
        // The answer and the close may reach the client together or apart, so the case is tried
        // several times. Each round costs the connection, hence the wait for a new one and the
        // interval of 10 ms.
        for (int round = 1; round <= 5; ++round) {
            QTRY_VERIFY_WITH_TIMEOUT(IsConnected(server, *client), kWait);
            QCOMPARE(FinishBlocking([&] {
                         return vlywallet::electrum::RequestBalance(client.get(), QStringLiteral("h7"));
                     }),
                     BalanceText(7));
        }
    }

    void newConnectionStartsWithAnEmptyBuffer()
    {
        ElectrumTestServer &server = *m_server;
        server.SetHandler(kBalance,
                          [](const json &request) { return ElectrumReply::Result(BalanceFor(request)); });
        auto &client = m_client;
        SetInterval(*client, kFastInterval);
        // Shorter than kWait, so a request whose answer got lost ends with a plain Timeout in the
        // comparison.
        client->SetRequestTimeout(std::chrono::milliseconds(5000));

        // The lost connection's unfinished line, in the client's buffer before the loss.
        QVERIFY(SendAndWaitUntilTaken(server, *client, R"({"jsonrpc":"2.0","id":)"));
        server.DropConnections();
        // IsConnected alone could still be true for the old connection before its loss is noticed;
        // the second accept rules that out.
        QTRY_VERIFY_WITH_TIMEOUT(server.AcceptedCount() == 2 && IsConnected(server, *client), kWait);
        // Left in the buffer, the unfinished text would join the first answer into one unreadable
        // line, and this request would time out.
        QCOMPARE(FinishBlocking(
                     [&] { return vlywallet::electrum::RequestBalance(client.get(), QStringLiteral("h2")); }),
                 BalanceText(2));
    }

    void oneReconnectPerLoss()
    {
        ElectrumTestServer &server = *m_server;
        auto &client = m_client;
        SetInterval(*client, kFastInterval);
        // Attached after the first connection was made, so the counts below cover the losses and
        // reconnections alone.
        QSignalSpy notes(client.get(), &INetworkService::ConnectionNotification);
        QSignalSpy connected(client.get(), &INetworkService::Connected);

        server.DropConnections();
        QVERIFY(connected.wait(kWait));
        // Lets a second, surplus timer fire if there is one, before the counts are compared
        // exactly.
        QVERIFY(PastEveryReconnectionTimer(*client));
        QCOMPARE(CountTexts(notes, QStringLiteral("Reconnect")), 1);
        QCOMPARE(CountTexts(notes, QStringLiteral("Disconnected")), 1);
        QCOMPARE(CountTexts(notes, QStringLiteral("Connected")), 1);
        // The original connection and one new one.
        QCOMPARE(server.AcceptedCount(), 2);

        // The second loss shows that the policy works again after a success and has not gathered
        // extra timers.
        server.DropConnections();
        QVERIFY(connected.wait(kWait));
        QVERIFY(PastEveryReconnectionTimer(*client));
        QCOMPARE(CountTexts(notes, QStringLiteral("Reconnect")), 2);
        QCOMPARE(server.AcceptedCount(), 3);
    }

    void retriesWhileRefusedUntilTheServerIsBack()
    {
        ElectrumTestServer &server = *m_server;
        auto &client = m_client;
        SetInterval(*client, kFastInterval);
        QSignalSpy notes(client.get(), &INetworkService::ConnectionNotification);

        // Stopped before the connection is dropped, so the first attempt to reconnect is already
        // refused.
        server.StopListening();
        server.DropConnections();
        // A third refusal can come only if a failed attempt starts the next one, not just the loss
        // itself.
        QTRY_VERIFY_WITH_TIMEOUT(
            CountTexts(notes, QStringLiteral("socket error  ConnectionRefusedError")) >= 3, kWait);
        QVERIFY(CountTexts(notes, QStringLiteral("Reconnect")) >= 3);

        QVERIFY(server.ResumeListening());
        QTRY_VERIFY_WITH_TIMEOUT(client->GetConnectionState() == INetworkService::ConnectionStateConnected,
                                 kWait);
        // Taken after the connection is back; the number must then stay the same, since a success
        // has to end the series of attempts.
        const int reconnects = CountTexts(notes, QStringLiteral("Reconnect"));
        QVERIFY(PastEveryReconnectionTimer(*client));
        QCOMPARE(CountTexts(notes, QStringLiteral("Reconnect")), reconnects);
    }

    void noReconnectAfterStop()
    {
        ElectrumTestServer &server = *m_server;
        auto &client = m_client;
        SetInterval(*client, kFastInterval);
        QSignalSpy notes(client.get(), &INetworkService::ConnectionNotification);

        server.DropConnections(); // the reconnection timer is running now
        // Waits until the client has noticed the loss, otherwise Stop() would end a connection
        // instead of a waiting timer.
        QTRY_VERIFY_WITH_TIMEOUT(client->GetConnectionState() == INetworkService::ConnectionStateDisconnected,
                                 kWait);
        client->Stop();
        QCOMPARE(client->GetServiceState(), vlywallet::core::api::IService::ServiceStateStopped);
        QVERIFY(PastEveryReconnectionTimer(*client));
        // The timer that was running when Stop() came must not fire any more.
        QCOMPARE(CountTexts(notes, QStringLiteral("Reconnect")), 0);
        QCOMPARE(server.AcceptedCount(), 1);

        client->Start(); // and a started client connects again at once
        QTRY_COMPARE_WITH_TIMEOUT(server.AcceptedCount(), 2, kWait);
    }

    void reconnectsAfterFiveSeconds()
    {
        ElectrumTestServer &server = *m_server;
        auto &client = m_client;
        // SetInterval is not called here, because the client's default interval is what gets
        // measured.
        QSignalSpy notes(client.get(), &INetworkService::ConnectionNotification);
        QElapsedTimer sinceLoss;
        server.DropConnections();
        // The clock starts before the event loop runs again, so the client cannot have seen the
        // loss earlier.
        sinceLoss.start();
        QTRY_VERIFY_WITH_TIMEOUT(CountTexts(notes, QStringLiteral("Reconnect")) == 1, kWait);
        // Neither early nor late; a loaded machine may delay the timer a little, not seconds.
        QVERIFY2(sinceLoss.elapsed() >= 4500 && sinceLoss.elapsed() <= 10000,
                 qPrintable(QString::number(sinceLoss.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(server.AcceptedCount(), 2, kWait);
    }

    void trustedTlsServerIsUsed()
    {
        ElectrumTestServer server(ElectrumTestServer::Transport::Tls);
        QVERIFY(server.Listen());
        server.SetHandler(kBalance,
                          [](const json &request) { return ElectrumReply::Result(BalanceFor(request)); });
        // The server shows the shared certificate, which initTestCase made trusted for this
        // process.
        FixedConfigurator settings = FixedConfigurator::Secure(server.Url());
        ElectrumObserver client(&settings);
        QTRY_COMPARE_WITH_TIMEOUT(server.ConnectionCount(), 1, kWait);
        QCOMPARE(FinishBlocking(
                     [&] { return vlywallet::electrum::RequestBalance(&client, QStringLiteral("h9")); }),
                 BalanceText(9));
    }

    void untrustedTlsServerIsRefused()
    {
        ElectrumTestServer server(ElectrumTestServer::Transport::Tls);
        const TestCertificate stranger = TestCertificate::Generate();
        QVERIFY(!stranger.IsNull());
        // Set before listening, so that no handshake can take place with the trusted certificate.
        server.SetIdentity(stranger);
        QVERIFY(server.Listen());
        FixedConfigurator settings = FixedConfigurator::Secure(server.Url());
        ElectrumObserver client(&settings);
        SetInterval(client, kFastInterval);
        client.SetRequestTimeout(std::chrono::milliseconds(60000));
        QSignalSpy notes(&client, &INetworkService::ConnectionNotification);
        QTRY_VERIFY_WITH_TIMEOUT(HasNotification(notes, vlywallet::core::api::NotificationTypeError,
                                                 QStringLiteral("socket error  SslHandshakeFailedError")),
                                 kWait);
        // A refused certificate is retried like any other failed connection.
        QTRY_VERIFY_WITH_TIMEOUT(CountTexts(notes, QStringLiteral("Reconnect")) >= 2, kWait);
        // The server does not count a connection whose handshake failed, although several were
        // tried.
        QCOMPARE(server.AcceptedCount(), 0);

        const QString result = FinishBlocking(
            [&] { return vlywallet::electrum::RequestBalance(&client, QStringLiteral("h1")); });
        // The reason depends on where the reconnection stands when the request is made, so only
        // the code is fixed. Timeout is ruled out, because the request must not sit out its
        // deadline.
        QVERIFY2(result.startsWith(QLatin1String("error 3: ")), qPrintable(result));
        QVERIFY(result != QLatin1String("error 3: Timeout"));
        // Not one request line may reach a server that was not trusted.
        QVERIFY(server.ReceivedLines().isEmpty());
    }

    void onlyTheChosenUrlIsUsed_data()
    {
        QTest::addColumn<bool>("useSecure");
        QTest::newRow("plain") << false;
        QTest::newRow("tls") << true;
    }
    void onlyTheChosenUrlIsUsed()
    {
        QFETCH(bool, useSecure);
        ElectrumTestServer plain;
        ElectrumTestServer tls(ElectrumTestServer::Transport::Tls);
        QVERIFY(plain.Listen());
        QVERIFY(tls.Listen());
        // Both addresses are set and both servers run, so a client that tried the wrong one, or
        // both, would be seen.
        vlywallet::core::api::ElectrumServiceConfig config;
        config.secure = tls.Url();
        config.unsecure = plain.Url();
        config.useSecure = useSecure;
        FixedConfigurator settings(config);
        ElectrumObserver client(&settings);
        ElectrumTestServer &chosen = useSecure ? tls : plain;
        ElectrumTestServer &other = useSecure ? plain : tls;
        QTRY_COMPARE_WITH_TIMEOUT(chosen.ConnectionCount(), 1, kWait);
        QCOMPARE(other.AcceptedCount(), 0);
        // The kind of socket has to fit as well: a QSslSocket among the client's children with
        // TLS, and none without it.
        QCOMPARE(client.findChild<QSslSocket *>() != nullptr, useSecure);
    }

    void urlWithoutPortMeansPort65535()
    {
        ElectrumTestServer server;
        // The test depends on this one port, so it is skipped and not failed where another program
        // holds it.
        if (!server.Listen(65535))
            QSKIP("port 65535 is taken on this machine");
        FixedConfigurator settings = FixedConfigurator::Plain(QUrl(QStringLiteral("tcp://127.0.0.1")));
        ElectrumObserver client(&settings);
        QTRY_COMPARE_WITH_TIMEOUT(server.ConnectionCount(), 1, kWait);
    }

    void settingsFileNamesTheServer()
    {
        ElectrumTestServer server(ElectrumTestServer::Transport::Tls);
        QVERIFY(server.Listen());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString previous = QDir::currentPath();
        // The configurator is given no path, so the file it is to find has to lie in the current
        // directory.
        QVERIFY(QDir::setCurrent(dir.path()));
        QFile file(QStringLiteral("config.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Electrum]\nSecure=ssl://127.0.0.1:" + QByteArray::number(server.Port())
                   + "\nUseSecure=true\n");
        file.close();
        vlywallet::config::VlywalletConfigurator settings;
        ElectrumObserver client(&settings);
        // Goes back before the temporary directory is removed at the end of the function, so the
        // process is not left in a directory that no longer exists.
        QVERIFY(QDir::setCurrent(previous));
        QTRY_COMPARE_WITH_TIMEOUT(server.ConnectionCount(), 1, kWait);
    }

    void answerMeetingTheDeadlineGivesOneOutcome()
    {
        ElectrumTestServer &server = *m_server;
        server.SetHandler(kBalance,
                          [](const json &request) { return ElectrumReply::Result(BalanceFor(request)); });
        // The delay equals the deadline set below, so answer and timeout meet and either may win.
        server.SetAnswerDelay(20);
        auto &client = m_client;
        client->SetRequestTimeout(std::chrono::milliseconds(20));
        for (int round = 0; round < 30; ++round) {
            const QString result = FinishBlocking(
                [&] { return vlywallet::electrum::RequestBalance(client.get(), QStringLiteral("h3")); });
            // Both outcomes are right; a third one, such as a malformed answer or a request that
            // never ends, is not.
            QVERIFY2(result == BalanceText(3) || result == QLatin1String("error 3: Timeout"),
                     qPrintable(result));
        }
        // Whichever side wins, the entry has to leave the table.
        QTRY_COMPARE_WITH_TIMEOUT(client->PendingRequestCount(), std::size_t(0), kWait);
    }

    void manyThreadsGetTheirOwnAnswers()
    {
        ElectrumTestServer &server = *m_server;
        server.SetHandler(kBalance,
                          [](const json &request) { return ElectrumReply::Result(BalanceFor(request)); });
        auto &client = m_client;
        QList<QFuture<QString>> results;
        for (int i = 0; i < 40; ++i) {
            // The remainder keeps the hash at one digit, as BalanceFor needs. Each of h0 to h9 is
            // asked four times, so equal requests under different ids run side by side.
            const QString hash = QStringLiteral("h%1").arg(i % 10);
            results << RunBlocking(
                [&client, hash] { return vlywallet::electrum::RequestBalance(client.get(), hash); });
        }
        for (int i = 0; i < results.size(); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(results[i].isFinished(), kWait);
            // Answers are checked by position, so one handed to the wrong thread shows as another
            // digit.
            QCOMPARE(results[i].result(), BalanceText(i % 10));
        }
        QCOMPARE(client->PendingRequestCount(), std::size_t(0));
    }

    void stoppedClientFailsRequestsWithoutItsEventLoop()
    {
        ElectrumObserver *raw = m_client.get();
        raw->SetRequestTimeout(std::chrono::milliseconds(30000));
        raw->Stop();
        // Nothing runs this thread's event loop while the request is made.
        auto outcome = WithoutEventLoop(
            [raw] { return vlywallet::electrum::RequestBalance(raw, QStringLiteral("h1")); });
        // wait_for blocks this thread without running its event loop, so the request has to fail
        // without the client's thread taking part. Twenty seconds is below the deadline of 30.
        QCOMPARE(outcome.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        QCOMPARE(outcome.get(), QStringLiteral("error 3: Electrum client stopped"));
    }

    // Runs the application's event loop and ends it, so it goes last.
    void quittingTheApplicationEndsWaitingRequests()
    {
        ElectrumTestServer &server = *m_server;
        server.SetReply(kBalance, ElectrumReply::None());
        auto &client = m_client;
        client->SetRequestTimeout(std::chrono::milliseconds(30000));
        ElectrumObserver *raw = client.get();
        auto outcome = WithoutEventLoop(
            [raw] { return vlywallet::electrum::RequestBalance(raw, QStringLiteral("h1")); });
        // The request must be waiting at the server before the application quits, otherwise only a
        // late request would be tried.
        QTRY_COMPARE_WITH_TIMEOUT(server.ReceivedLines().size(), 1, kWait);

        // Queued before exec(), which blocks, and carried out once the loop runs. A quit() called
        // directly here would come before there is a loop to end.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        // Shutdown waits for the pool after the loop has ended: the request must end by itself.
        QCOMPARE(outcome.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        // Quitting gives the same text as an explicit Stop(), and the state below confirms that
        // the client stopped without being told to by the test.
        QCOMPARE(outcome.get(), QStringLiteral("error 3: Electrum client stopped"));
        QCOMPARE(client->GetServiceState(), vlywallet::core::api::IService::ServiceStateStopped);
    }

private:
    // Declared before the client, so the client is destroyed first even if cleanup() has not run.
    std::unique_ptr<ElectrumTestServer> m_server;
    std::unique_ptr<ElectrumObserver> m_client;
};

// Provides the QCoreApplication that the sockets, the timers and the quitting test use, without a
// GUI.
QTEST_GUILESS_MAIN(TestElectrumObserver)
#include "tst_electrumobserver.moc"
