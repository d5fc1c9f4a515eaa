/*
 * Checks both directions of the Electrum request classes without a connection. Constructing a
 * message fills its data with the JSON-RPC line to send, and the tests read the method and
 * parameters back from there. For the way back, a parsed answer is put in through OnAnswer and
 * GetResult then gives a typed value or an error, which AnswerTo turns into one comparable string.
 * The table thereby fixes which shapes of answer each request accepts, and that a wrong shape ends
 * in the same malformed error for every request.
 */
#include "electrum/requestbalancemessage.h"
#include "electrum/requesthistorymessage.h"
#include "electrum/requesttransactionverbosemessage.h"
#include "electrum/requestunspentmessage.h"
#include "electrum/sendtransactionmessage.h"
#include "electrum/subscribeblockheaders.h"
#include "electrum/subscribescripthashmessage.h"
#include "requestoutcome.h"

#include <QTest>

#include <memory>

using nlohmann::json;
using testing_outcome::OutcomeOf;

namespace {

/// Builds the named request, hands it `answer` and takes its outcome without waiting.
template <typename Message> QString Answered(Message &message, const json &answer)
{
    // The answer has to go in before GetResult is called, because the timeout of zero leaves no
    // time for one to arrive later.
    message.OnAnswer(answer);
    return OutcomeOf([&message] { return message.GetResult(std::chrono::milliseconds(0)); });
}

// The six names tested here pick their class and any other name ends in the history request, so a
// table row for a new request needs its own branch. The constructor arguments are mere fillers, as
// the outcome depends on the answer.
QString AnswerTo(const QString &request, const json &answer)
{
    if (request == QLatin1String("broadcast")) {
        SendTransactionMessage message(QStringLiteral("0100"));
        return Answered(message, answer);
    }
    if (request == QLatin1String("subscribe")) {
        SubscribeScriptHashMessage message(QStringLiteral("ab"));
        return Answered(message, answer);
    }
    if (request == QLatin1String("headers")) {
        SubscribeBlockHeaders message;
        return Answered(message, answer);
    }
    if (request == QLatin1String("balance")) {
        RequestBalanceMessage message(QStringLiteral("ab"));
        return Answered(message, answer);
    }
    if (request == QLatin1String("unspent")) {
        RequestUnspentMessage message(QStringLiteral("ab"));
        return Answered(message, answer);
    }
    if (request == QLatin1String("verbose")) {
        RequestTransactionVerboseMessage message(QStringLiteral("ff"));
        return Answered(message, answer);
    }
    RequestHistoryMessage message(QStringLiteral("ab"), 0);
    return Answered(message, answer);
}

// Outcome for an answer whose shape doesn't fit the request. An error object sent by the server
// keeps its own code and message instead, as in "error 1: bad-txns-inputs-spent".
const QString kMalformed = QStringLiteral("error 2: Malformed JsonRpc answer;");

// Comparing parsed parameters leaves spacing out of the test. Where the exact bytes matter, the
// tests search the raw line instead.
json Params(const QByteArray &line)
{
    return json::parse(line.toStdString()).at("params");
}

} // namespace

class TestRequestMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesCarryMethodAndParams()
    {
        // Parsing also proves that the whole line is valid JSON; the line feed at its end counts
        // as white space.
        const auto method = [](const QByteArray &line) {
            return QString::fromStdString(json::parse(line.toStdString()).at("method").get<std::string>());
        };
        SendTransactionMessage broadcast(QStringLiteral("0100abcd"));
        QCOMPARE(method(broadcast.data), QStringLiteral("blockchain.transaction.broadcast"));
        QCOMPARE(Params(broadcast.data), json::parse(R"(["0100abcd"])"));
        QCOMPARE(broadcast.method, QStringLiteral("blockchain.transaction.broadcast"));

        SubscribeScriptHashMessage subscribe(QStringLiteral("ab12"));
        QCOMPARE(method(subscribe.data), QStringLiteral("blockchain.scripthash.subscribe"));
        QCOMPARE(Params(subscribe.data), json::parse(R"(["ab12"])"));

        SubscribeBlockHeaders headers;
        QCOMPARE(method(headers.data), QStringLiteral("blockchain.headers.subscribe"));
        // Pins the raw end of the line: empty parameters are sent as [], the id is the message's
        // own, and a line feed closes the request, without which a line-based peer would go on
        // waiting.
        QVERIFY(
            headers.data.contains("\"params\": [], \"id\": \"" + headers.GetId().toByteArray() + "\"}\n"));

        RequestBalanceMessage balance(QStringLiteral("ab12"));
        QCOMPARE(method(balance.data), QStringLiteral("blockchain.scripthash.get_balance"));
        QCOMPARE(Params(balance.data), json::parse(R"(["ab12"])"));

        RequestUnspentMessage unspent(QStringLiteral("ab12"));
        QCOMPARE(method(unspent.data), QStringLiteral("blockchain.scripthash.listunspent"));
        QCOMPARE(Params(unspent.data), json::parse(R"(["ab12"])"));

        RequestTransactionVerboseMessage verbose(QStringLiteral("ff00"));
        QCOMPARE(method(verbose.data), QStringLiteral("blockchain.transaction.get"));
        // The second parameter, true, asks for the decoded transaction as an object instead of its
        // hex text.
        QVERIFY(verbose.data.contains("\"params\": [\"ff00\",true]"));

        RequestHistoryMessage history(QStringLiteral("ab12"), 0);
        QCOMPARE(method(history.data), QStringLiteral("blockchain.scripthash.get_history"));
        QVERIFY(history.data.contains("\"params\": [\"ab12\",0]"));
        // A negative height is expected as the JSON text "-5", while 0 and 812345 go out as plain
        // numbers.
        RequestHistoryMessage negative(QStringLiteral("ab12"), -5);
        QVERIFY(negative.data.contains("\"params\": [\"ab12\",\"-5\"]"));
        RequestHistoryMessage high(QStringLiteral("ab12"), 812345);
        QVERIFY(high.data.contains("\"params\": [\"ab12\",812345]"));
    }

    void resultShapesAndErrors_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("outcome");

        // Takes plain literals so that the rows stay short, and converts them to the column types,
        // which must match what QFETCH asks for.
        const auto row
            = [](const char *name, const char *request, const char *answer, const QString &outcome) {
                  QTest::newRow(name) << QString::fromLatin1(request) << QByteArray(answer) << outcome;
              };
        row("broadcast id", "broadcast", R"({"result":"abc"})", QStringLiteral("abc"));
        row("broadcast number is malformed", "broadcast", R"({"result":12})", kMalformed);
        row("broadcast rejected", "broadcast", R"({"error":{"code":1,"message":"bad-txns-inputs-spent"}})",
            QStringLiteral("error 1: bad-txns-inputs-spent"));

        // The status is returned as JSON text, quotes included. That keeps a null status, given as
        // null, apart from a status whose text is "null".
        row("status text keeps quotes", "subscribe", R"({"result":"abc"})", QStringLiteral("\"abc\""));
        row("status escapes", "subscribe", "{\"result\":\"a\\\"b\"}", QStringLiteral("\"a\\\"b\""));
        row("status null", "subscribe", R"({"result":null})", QStringLiteral("null"));
        row("status number is malformed", "subscribe", R"({"result":5})", kMalformed);
        // An absent result is an error although a null one is valid, so the two can't be treated
        // alike for this request.
        row("status absent is malformed", "subscribe", R"({"id":"x"})", kMalformed);

        row("height integer", "headers", R"({"result":{"height":812345,"hex":"00"}})",
            QStringLiteral("812345"));
        // The fraction is cut, not rounded: 812345.7 gives 812345.
        row("height fraction cut", "headers", R"({"result":{"height":812345.7}})", QStringLiteral("812345"));
        row("height text is malformed", "headers", R"({"result":{"height":"812345"}})", kMalformed);
        row("height missing is malformed", "headers", R"({"result":{"hex":"00"}})", kMalformed);
        row("headers result not object is malformed", "headers", R"({"result":812345})", kMalformed);
        row("headers error", "headers", R"({"error":{"code":-32602,"message":"no"}})",
            QStringLiteral("error -32602: no"));

        // The unconfirmed part may be negative, here -20000, so it must not be held in an unsigned
        // type.
        row("balance", "balance", R"({"result":{"confirmed":150000000,"unconfirmed":-20000}})",
            QStringLiteral("confirmed=150000000 unconfirmed=-20000"));
        row("balance without unconfirmed", "balance", R"({"result":{"confirmed":1}})", kMalformed);
        row("balance array is malformed", "balance", R"({"result":[]})", kMalformed);
        // An error that is bare text has no code or message to pass on, so it counts as a
        // malformed answer.
        row("balance error is text", "balance", R"({"error":"nope"})", kMalformed);

        row("unspent empty", "unspent", R"({"result":[]})", QStringLiteral("[]"));
        // The answer's order is kept, with output 1 of aa before output 0 of bb. The value 1.9 is
        // cut to 1, and a height of 0 is an ordinary value.
        row("unspent in order", "unspent",
            R"({"result":[{"tx_pos":1,"value":1.9,"tx_hash":"aa","height":10},{"tx_pos":0,"value":5,"tx_hash":"bb","height":0}]})",
            QStringLiteral("[aa:1 value=1 height=10; bb:0 value=5 height=0]"));
        // One bad element fails the whole answer; the caller gets an error and not a shorter list.
        row("unspent element lacks hash", "unspent", R"({"result":[{"tx_pos":1,"value":1,"height":10}]})",
            kMalformed);
        row("unspent element not object", "unspent", R"({"result":[5]})", kMalformed);
        row("unspent object is malformed", "unspent", R"({"result":{}})", kMalformed);

        // A missing fee is allowed and shown as none, but the next row shows that a fee present as
        // null is malformed.
        row("history", "history",
            R"({"result":[{"height":5,"tx_hash":"aa"},{"height":0,"tx_hash":"bb","fee":226}]})",
            QStringLiteral("[aa@5 fee=none; bb@0 fee=226]"));
        row("history null fee", "history", R"({"result":[{"height":5,"tx_hash":"aa","fee":null}]})",
            kMalformed);
        row("history null is malformed", "history", R"({"result":null})", kMalformed);

        // Members the answer lacks are kept as unset and written as null, while empty lists stay
        // []. The keys are in alphabetical order because nlohmann::json sorts them, whatever order
        // the answer had.
        row("verbose unconfirmed", "verbose",
            R"({"result":{"txid":"ff","version":1,"locktime":0,"vin":[],"vout":[]}})",
            QStringLiteral(
                R"({"blockhash":null,"blocktime":null,"confirmations":null,"hex":null,"locktime":0,"time":null,"txid":"ff","version":1,"vin":[],"vout":[]})"));
        row("verbose vin number", "verbose", R"({"result":{"vin":5}})", kMalformed);
        // The unknown asset type sits three levels down, in an asset of an output of the result,
        // and still refuses the whole transaction.
        row("verbose unknown asset type", "verbose",
            R"({"result":{"vout":[{"value":0.0,"n":0,"assets":[{"name":"card","type":"burn"}]}]}})",
            kMalformed);
        row("verbose text is malformed", "verbose", R"({"result":"0100"})", kMalformed);
        // Here the answer itself is null, not just its result, so even looking up a member must
        // not be taken for granted.
        row("verbose answer null", "verbose", "null", kMalformed);
    }
    void resultShapesAndErrors()
    {
        QFETCH(QString, request);
        QFETCH(QByteArray, answer);
        QFETCH(QString, outcome);
        // The row's text is parsed before any message exists, so a typo in it shows up as a parse
        // exception and not as a malformed outcome.
        QCOMPARE(AnswerTo(request, json::parse(answer.toStdString())), outcome);
    }

    void verboseAssetsAreRead()
    {
        RequestTransactionVerboseMessage message(QStringLiteral("ff"));
        // The adjacent literals join into one JSON text with two outputs: the first has a script
        // and no assets, the second has assets and no script.
        message.OnAnswer(json::parse(
            R"({"result":{"txid":"ff","confirmations":3,"blocktime":1700000000,"vout":[)"
            R"({"value":0.5,"n":0,"scriptPubKey":{"hex":"76a9","addresses":["1abc"]}},)"
            R"({"value":0.0,"n":1,"assets":[{"name":"card","issuetxid":"ee","qty":2,"raw":2,"type":"transfer"}]}]}})"));
        const auto transaction = message.GetResult(std::chrono::milliseconds(0));
        // The members are optional. QVERIFY leaves the test when vout is unset, which guards the
        // dereferences below.
        QVERIFY(transaction.vout);
        QCOMPARE(transaction.vout->size(), std::size_t(2));
        QCOMPARE(*transaction.confirmations, 3);
        QCOMPARE(*transaction.vout->at(0).value, 0.5);
        QCOMPARE(transaction.vout->at(0).scriptPubKey->addresses->at(0), std::string("1abc"));
        // Absent assets stay unset and don't become an empty list.
        QVERIFY(!transaction.vout->at(0).assets);
        const auto &asset = transaction.vout->at(1).assets->at(0);
        QCOMPARE(*asset.name, std::string("card"));
        QCOMPARE(*asset.qty, 2);
        // The text "transfer" is turned into an enum value while reading, which is why an unlisted
        // type can't be represented.
        QCOMPARE(*asset.type, vlywallet::electrum::transaction_verbose::TRANSFER);
    }
};

QTEST_GUILESS_MAIN(TestRequestMessages)
#include "tst_requestmessages.moc"
