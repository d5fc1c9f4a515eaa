/*
 * Runs the blocking Electrum request helpers against a scripted server in the same process and
 * compares what they sent and what they returned. One server and one client are made in
 * initTestCase and shared by the test functions, so a test that talks to the server first clears
 * the old answers and then sets its own. The blocking call runs on a pool thread while the test's
 * thread spins the event loop that client and server need. Results and thrown errors are turned
 * into text on the worker, so that requests with different result types fit one table.
 */
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"
#include "electrum/historyrequest.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "fixtures/electrum/fixedconfigurator.h"
#include "requestoutcome.h"

#include <QTest>

#include <functional>

using nlohmann::json;
using testing_outcome::RunBlocking;
using vlywallet::electrum::ElectrumObserver;
using vlywallet::electrum::HistoryRequest;
using vlywallet::testing::ElectrumReply;
using vlywallet::testing::ElectrumTestServer;
namespace electrum = vlywallet::electrum;

// QTest::addColumn and QFETCH carry the callable in a QVariant, which needs the type declared at
// global scope. Call, defined below, is an alias of this same type and so is covered too.
Q_DECLARE_METATYPE(std::function<QString(ElectrumObserver *)>)

namespace {

// Upper limit in milliseconds for one wait. The waits end as soon as their condition holds, so the
// full time is spent only when a check fails.
constexpr int kWait = 20000;
using Call = std::function<QString(ElectrumObserver *)>;

// Wraps a typed request into a Call that gives text. The Describe overload is picked at compile
// time from what `f` returns, and an Error thrown by `f` becomes "error <code>: <message>" on the
// worker thread instead of travelling through the future.
template <typename F> Call Helper(F f)
{
    // `f` is copied into the outer lambda because a data row outlives this call. The inner one may
    // capture by reference, since OutcomeOf runs it before returning.
    return [f](ElectrumObserver *client) { return testing_outcome::OutcomeOf([&] { return f(client); }); };
}

} // namespace

// A slot with the _data suffix fills the table for the slot of the same name, which Qt Test then
// runs once per row.
class TestBlockingRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The server listens before the client exists, because the client starts to connect when
        // it is constructed.
        QVERIFY(m_server.Listen());
        FixedConfigurator settings = FixedConfigurator::Plain(m_server.Url());
        m_client = std::make_unique<ElectrumObserver>(&settings);
        // A request made without a connection fails at once with error 3, so no test may start
        // before the server has the connection.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.ConnectionCount(), 1, kWait);
    }

    // Ends the client while the server it is connected to is still there.
    void cleanupTestCase() { m_client.reset(); }

    void helpersSendTheirParamsAndReturnTypedResults_data()
    {
        // `reply` holds the members the server puts into its answer, so a row can send a result or
        // an error. `params` is compared as parsed JSON, so its spacing does not matter.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("balance") << Helper([](ElectrumObserver *c) {
            return electrum::RequestBalance(c, QStringLiteral("ab12"));
        }) << QStringLiteral("blockchain.scripthash.get_balance")
                                 << QByteArray(R"({"result":{"confirmed":150000000,"unconfirmed":-20000}})")
                                 << QByteArray(R"(["ab12"])")
                                 << QStringLiteral("confirmed=150000000 unconfirmed=-20000");
        // The members come in another order than the expected text shows them: they are read by
        // name, not by position.
        QTest::newRow("unspent") << Helper([](ElectrumObserver *c) {
            return electrum::RequestUnspent(c, QStringLiteral("ab12"));
        }) << QStringLiteral("blockchain.scripthash.listunspent")
                                 << QByteArray(
                                        R"({"result":[{"tx_pos":2,"value":700,"tx_hash":"aa","height":9}]})")
                                 << QByteArray(R"(["ab12"])") << QStringLiteral("[aa:2 value=700 height=9]");
        // An empty list is a valid result and gives "[]", not an error.
        QTest::newRow("unspent none")
            << Helper([](ElectrumObserver *c) { return electrum::RequestUnspent(c, QStringLiteral("ab12")); })
            << QStringLiteral("blockchain.scripthash.listunspent") << QByteArray(R"({"result":[]})")
            << QByteArray(R"(["ab12"])") << QStringLiteral("[]");
        // A start height of 0 is sent as a number. The second entry has no fee, which must stay
        // distinct from a fee of 0 and is shown as "none".
        QTest::newRow("history from 0")
            << Helper(
                   [](ElectrumObserver *c) { return electrum::RequestHistory(c, QStringLiteral("ab12"), 0); })
            << QStringLiteral("blockchain.scripthash.get_history")
            << QByteArray(
                   R"({"result":[{"height":0,"tx_hash":"cc","fee":226},{"height":12,"tx_hash":"dd"}]})")
            << QByteArray(R"(["ab12",0])") << QStringLiteral("[cc@0 fee=226; dd@12 fee=none]");
        // A start of -1 goes out as the text "-1", unlike the number 0 in the row above.
        QTest::newRow("history negative start") << Helper([](ElectrumObserver *c) {
            return electrum::RequestHistory(c, QStringLiteral("ab12"), -1);
        }) << QStringLiteral("blockchain.scripthash.get_history")
                                                << QByteArray(R"({"result":[]})")
                                                << QByteArray(R"(["ab12","-1"])") << QStringLiteral("[]");
        // Members the server leaves out become null in the record; here only two of the ten are
        // sent and the answer is still accepted.
        QTest::newRow("verbose")
            << Helper([](ElectrumObserver *c) {
                   return electrum::RequestTransactionVerbose(c, QStringLiteral("ff01"));
               })
            << QStringLiteral("blockchain.transaction.get")
            << QByteArray(R"({"result":{"txid":"ff01","confirmations":2}})") << QByteArray(R"(["ff01",true])")
            << QStringLiteral(
                   R"({"blockhash":null,"blocktime":null,"confirmations":2,"hex":null,"locktime":null,"time":null,"txid":"ff01","version":null,"vin":null,"vout":null})");
        // Passes a narrow string literal instead of a QString; the request on the wire has the
        // same shape.
        QTest::newRow("verbose from utf-8")
            << Helper([](ElectrumObserver *c) { return electrum::RequestTransactionVerbose(c, "ff02"); })
            << QStringLiteral("blockchain.transaction.get") << QByteArray(R"({"result":{"txid":"ff02"}})")
            << QByteArray(R"(["ff02",true])")
            << QStringLiteral(
                   R"({"blockhash":null,"blocktime":null,"confirmations":null,"hex":null,"locktime":null,"time":null,"txid":"ff02","version":null,"vin":null,"vout":null})");
        // The transaction id comes back as plain text without JSON quotes, unlike the subscription
        // status below.
        QTest::newRow("broadcast") << Helper([](ElectrumObserver *c) {
            return electrum::SendTransaction(c, QStringLiteral("0100aa"));
        }) << QStringLiteral("blockchain.transaction.broadcast")
                                   << QByteArray(R"({"result":"ee77"})") << QByteArray(R"(["0100aa"])")
                                   << QStringLiteral("ee77");
        // The server's own code and message reach the caller unchanged.
        QTest::newRow("broadcast refused")
            << Helper(
                   [](ElectrumObserver *c) { return electrum::SendTransaction(c, QStringLiteral("0100aa")); })
            << QStringLiteral("blockchain.transaction.broadcast")
            << QByteArray(R"({"error":{"code":-26,"message":"min relay fee not met"}})")
            << QByteArray(R"(["0100aa"])") << QStringLiteral("error -26: min relay fee not met");
        // The status is returned as JSON text, so a string keeps its quotes and can be told from
        // null in the next row.
        QTest::newRow("subscribe status") << Helper([](ElectrumObserver *c) {
            return electrum::SubscribeScriptHash(c, QStringLiteral("ab12"));
        }) << QStringLiteral("blockchain.scripthash.subscribe")
                                          << QByteArray(R"({"result":"abc"})") << QByteArray(R"(["ab12"])")
                                          << QStringLiteral("\"abc\"");
        QTest::newRow("subscribe without history") << Helper([](ElectrumObserver *c) {
            return electrum::SubscribeScriptHash(c, QStringLiteral("ab12"));
        }) << QStringLiteral("blockchain.scripthash.subscribe")
                                                   << QByteArray(R"({"result":null})")
                                                   << QByteArray(R"(["ab12"])") << QStringLiteral("null");
        // A fractional height is cut, not rounded: 812345.7 gives 812345. With nothing to pass,
        // params is still sent, as an empty array.
        QTest::newRow("headers") << Helper([](ElectrumObserver *c) { return electrum::SubscribeHeaders(c); })
                                 << QStringLiteral("blockchain.headers.subscribe")
                                 << QByteArray(R"({"result":{"height":812345.7,"hex":"00"}})")
                                 << QByteArray("[]") << QStringLiteral("812345");
        // One missing member makes the whole balance malformed, where the verbose transaction
        // above tolerates it.
        QTest::newRow("malformed balance")
            << Helper([](ElectrumObserver *c) { return electrum::RequestBalance(c, QStringLiteral("ab12")); })
            << QStringLiteral("blockchain.scripthash.get_balance")
            << QByteArray(R"({"result":{"confirmed":1}})") << QByteArray(R"(["ab12"])")
            << QStringLiteral("error 2: Malformed JsonRpc answer;");
    }
    void helpersSendTheirParamsAndReturnTypedResults()
    {
        QFETCH(Call, call);
        QFETCH(QString, method);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, params);
        QFETCH(QString, outcome);
        // The server is shared with the rows before, and the check for exactly one request below
        // relies on an empty record.
        m_server.ClearAnswers();
        m_server.ClearReceived();
        m_server.SetReply(method, ElectrumReply::Members(json::parse(reply.toStdString())));

        ElectrumObserver *client = m_client.get();
        // Called directly on this thread, the request would block the event loop that has to
        // deliver its answer. `call` already turns errors into text, so nothing is thrown into the
        // future.
        auto result = QtConcurrent::run([call, client] { return call(client); });
        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), kWait);
        QCOMPARE(result.result(), outcome);
        const auto requests = m_server.ReceivedRequests(method);
        // A failed QCOMPARE returns from the test, so first() below is not reached with an empty
        // list.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().at("params"), json::parse(params.toStdString()));
        QCOMPARE(requests.first().at("jsonrpc"), json("2.0"));
    }

    // An answer whose result the request cannot take ends the wait at once, however long the
    // deadline: the caller (a sync step, a send, the pool at shutdown) must not sit it out.
    void answersARequestCannotTakeEndItAtOnce_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("reply");
        // Several rows reuse these calls; they differ in the shape of the answer, which the
        // request's result type cannot take.
        const Call balance
            = Helper([](ElectrumObserver *c) { return electrum::RequestBalance(c, QStringLiteral("ab12")); });
        const Call unspent
            = Helper([](ElectrumObserver *c) { return electrum::RequestUnspent(c, QStringLiteral("ab12")); });
        const Call headers = Helper([](ElectrumObserver *c) { return electrum::SubscribeHeaders(c); });
        const Call broadcast = Helper(
            [](ElectrumObserver *c) { return electrum::SendTransaction(c, QStringLiteral("ab01")); });
        const QString kBalanceMethod = QStringLiteral("blockchain.scripthash.get_balance");
        QTest::newRow("balance as an array") << balance << kBalanceMethod << QByteArray(R"({"result":[]})");
        // The answer has neither a result nor an error, yet it must still end the request.
        QTest::newRow("balance without result") << balance << kBalanceMethod << QByteArray(R"({})");
        QTest::newRow("balance null") << balance << kBalanceMethod << QByteArray(R"({"result":null})");
        QTest::newRow("unspent outputs as an object")
            << unspent << QStringLiteral("blockchain.scripthash.listunspent")
            << QByteArray(R"({"result":{}})");
        QTest::newRow("height as text") << headers << QStringLiteral("blockchain.headers.subscribe")
                                        << QByteArray(R"({"result":{"height":"812345"}})");
        QTest::newRow("broadcast answered with a number")
            << broadcast << QStringLiteral("blockchain.transaction.broadcast")
            << QByteArray(R"({"result":12})");
    }
    void answersARequestCannotTakeEndItAtOnce()
    {
        QFETCH(Call, call);
        QFETCH(QString, method);
        QFETCH(QByteArray, reply);
        m_server.ClearAnswers();
        m_server.SetReply(method, ElectrumReply::Members(json::parse(reply.toStdString())));
        // Ten minutes is far beyond kWait, so a request that ended only at its deadline would fail
        // the wait below.
        m_client->SetRequestTimeout(std::chrono::minutes(10));

        ElectrumObserver *client = m_client.get();
        auto result = QtConcurrent::run([call, client] { return call(client); });
        QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), kWait);
        QCOMPARE(result.result(), QStringLiteral("error 2: Malformed JsonRpc answer;"));
        QCOMPARE(m_client->PendingRequestCount(), std::size_t(0));
        // The client is shared, so the default is put back for the tests that follow.
        m_client->SetRequestTimeout(ElectrumObserver::kDefaultRequestTimeout);
    }

    // A server that refuses the start height as invalid params is asked once more without it,
    // and what a start-height server would have sent is kept of the whole list; any other
    // refusal reaches the caller.
    void historyFallsBackToTheWholeListOnlyOnInvalidParams_data()
    {
        QTest::addColumn<bool>("takesStartHeight");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("outcome");
        // The server's own order, with the entry at height 3 still in it: an answer to a request
        // with a start height is passed on without filtering.
        const QString whole
            = QStringLiteral("[m-1@-1 fee=none; h3@3 fee=none; h7@7 fee=none; h9@9 fee=none; m0@0 fee=none]");
        QTest::newRow("start height taken") << true << 0 << 1 << whole;
        // After the fallback the entry at height 3 is gone, those from height 7 on come first, and
        // the ones at -1 and 0 follow in list order.
        QTest::newRow("invalid params")
            << false << HistoryRequest::kInvalidParamsCode << 2
            << QStringLiteral("[h7@7 fee=none; h9@9 fee=none; m-1@-1 fee=none; m0@0 fee=none]");
        QTest::newRow("other refusal") << false << -32600 << 1 << QStringLiteral("error -32600: refused");
    }
    void historyFallsBackToTheWholeListOnlyOnInvalidParams()
    {
        QFETCH(bool, takesStartHeight);
        QFETCH(int, refusal);
        QFETCH(int, requests);
        QFETCH(QString, outcome);
        const json list = json::parse(R"([{"height":-1,"tx_hash":"m-1"},{"height":3,"tx_hash":"h3"},)"
                                      R"({"height":7,"tx_hash":"h7"},{"height":9,"tx_hash":"h9"},)"
                                      R"({"height":0,"tx_hash":"m0"}])");
        m_server.ClearAnswers();
        m_server.ClearReceived();
        // Captures by value, because the server keeps the handler after this function and its
        // locals are gone.
        m_server.SetHandler(QStringLiteral("blockchain.scripthash.get_history"), [=](const json &request) {
            // More than one parameter means that a start height was sent. The second attempt
            // carries the script hash alone and gets the list.
            if (request.at("params").size() > 1 && !takesStartHeight)
                return ElectrumReply::Error(refusal, QStringLiteral("refused"));
            return ElectrumReply::Result(list);
        });

        ElectrumObserver *client = m_client.get();
        const QString result = testing_outcome::FinishBlocking(
            [client] { return HistoryRequest::Fetch(client, QStringLiteral("ab12"), 7); }, kWait);
        QCOMPARE(result, outcome);
        const auto asked = m_server.ReceivedRequests(QStringLiteral("blockchain.scripthash.get_history"));
        QCOMPARE(asked.size(), requests);
        QCOMPARE(asked.first().at("params"), json::parse(R"(["ab12",7])"));
        if (requests == 2)
            QCOMPARE(asked.at(1).at("params"), json::parse(R"(["ab12"])"));
    }

    void keepingWhatAStartHeightServerReturns()
    {
        HistoryRequest::History whole;
        // The id is the entry's index before it is added: heights -1, 3, 0, 7, 9, 0 become t0 to
        // t5.
        for (const qint64 height : {-1, 3, 0, 7, 9, 0})
            whole.push_back({std::nullopt, height, "t" + std::to_string(whole.size())});
        const auto kept = HistoryRequest::FromHeight(whole, 7);
        QStringList ids;
        for (const auto &entry : kept)
            ids << QString::fromStdString(entry.tx_hash);
        // The start height itself is included (t3 at 7), t1 at 3 is dropped, and t0, t2 and t5 at
        // -1 or 0 move behind the others without changing their order.
        QCOMPARE(ids, (QStringList {"t3", "t4", "t0", "t2", "t5"}));
        QCOMPARE(HistoryRequest::FromHeight(whole, 0).size(), whole.size());
    }

private:
    // Declared before the client and so destroyed after it.
    ElectrumTestServer m_server;
    std::unique_ptr<ElectrumObserver> m_client;
};

// Creates a QCoreApplication, which sockets and timers need, without a GUI. The .moc include below
// belongs to a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBlockingRequests)
#include "tst_blockingrequests.moc"
