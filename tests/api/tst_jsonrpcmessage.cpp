/*
 * Checks a JSON-RPC request from its text to its settlement. BuildJsonRpcRequest is compared byte
 * for byte with written-out lines; the other tests work on EchoMessage and mostly read it back as
 * a string through Outcome. Whichever of answer, failure or deadline comes first must win, because
 * a std::promise can be settled once and a second attempt throws std::future_error. The answered
 * flag records that settlement, and two tests bring in a second thread to check the rule when the
 * calls come from different sides.
 */
#include "api/buildjsonrpcrequest.h"
#include "api/error.h"
#include "api/jsonrpcmessage.h"

#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

using nlohmann::json;
using vlywallet::api::BuildJsonRpcRequest;
using vlywallet::api::INetworkMessage;
using vlywallet::api::JsonRpcMessage;

namespace {

/// The smallest request: its result is a JSON string.
class EchoMessage : public JsonRpcMessage<std::string>
{
public:
    EchoMessage() { Init(QStringLiteral("test.echo"), {QStringLiteral("x")}); }
    void OnAnswer(const json &response) override
    {
        // The type check has to come before the conversion: get<std::string>() on a result such as
        // 5 would throw nlohmann's type_error, while a refused result ends as the malformed-answer
        // error.
        Answer(
            response, [](const json &result) { return result.is_string(); },
            [](const json &result) { return result.get<std::string>(); });
    }
};

/// The value, or "error <code>: <message>"; GetResult with no wait at all.
QString Outcome(EchoMessage &message, std::chrono::milliseconds wait = std::chrono::milliseconds(0))
{
    // A zero wait suits a request that is already settled; one still open gives "error 3:
    // Timeout". Exceptions other than Error pass through, and the race test relies on that to
    // notice a std::future_error.
    try {
        return QString::fromStdString(message.GetResult(wait));
    } catch (const Error &error) {
        return QStringLiteral("error %1: %2").arg(error.code).arg(QString::fromStdString(error.message));
    }
}

// Fixed, so that the expected lines can be written out in full. The id text in the data rows below
// must stay equal to it, braces included.
const QUuid kId = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));

} // namespace

// QtTest runs the private slots one after another, and a slot ending in _data supplies the rows
// for the slot of the same name. Each test builds its own messages, so no settlement carries over.
class TestJsonRpcMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestLineFollowsTheTemplate_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QByteArray>("line");
        const QByteArray id = "\"{0f8fad5b-d9cb-469f-a165-70867728950e}\"";
        // Spacing is part of the expectation: a blank follows the colons and the commas between
        // members, but parameters are joined by a bare comma. The closing newline ends the
        // request.
        QTest::newRow("no params") << QStringLiteral("blockchain.headers.subscribe") << QStringList()
                                   << "{\"jsonrpc\": \"2.0\", \"method\": \"blockchain.headers.subscribe\", "
                                      "\"params\": [], \"id\": "
                + id + "}\n";
        // Parameters arrive as strings, and their text decides the JSON form: "0" consists of
        // digits and goes out as a bare number, "ab01" is quoted.
        QTest::newRow("hash and height 0")
            << QStringLiteral("blockchain.scripthash.get_history")
            << QStringList {QStringLiteral("ab01"), QStringLiteral("0")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"blockchain.scripthash.get_history\", "
               "\"params\": [\"ab01\",0], \"id\": "
                + id + "}\n";
        // The minus sign is not a digit, so "-5" falls under the text rule and keeps its quotes.
        QTest::newRow("negative height is text")
            << QStringLiteral("m") << QStringList {QStringLiteral("ab01"), QStringLiteral("-5")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [\"ab01\",\"-5\"], \"id\": " + id
                + "}\n";
        QTest::newRow("verbose flag")
            << QStringLiteral("m") << QStringList {QStringLiteral("ff"), QStringLiteral("true")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [\"ff\",true], \"id\": " + id + "}\n";
        // The match with true and false ignores case, and the spelling is passed on as given.
        QTest::newRow("TRUE and False bare")
            << QStringLiteral("m") << QStringList {QStringLiteral("TRUE"), QStringLiteral("False")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [TRUE,False], \"id\": " + id + "}\n";
        // The whole parameter must match; a mere "true" inside a longer word leaves it quoted
        // text.
        QTest::newRow("containing true is text")
            << QStringLiteral("m") << QStringList {QStringLiteral("untrue")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [\"untrue\"], \"id\": " + id + "}\n";
        QTest::newRow("digits bare")
            << QStringLiteral("m") << QStringList {QStringLiteral("0012")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [0012], \"id\": " + id + "}\n";
        // Quote, backslash and newline become two characters each. An unescaped newline would end
        // the line in the middle of the request.
        QTest::newRow("escaped text")
            << QStringLiteral("m") << QStringList {QStringLiteral("a\"b\\c\n")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [\"a\\\"b\\\\c\\n\"], \"id\": " + id
                + "}\n";
        QTest::newRow("non-ascii as utf-8")
            << QStringLiteral("m") << QStringList {QString::fromUtf8("\xc3\xa9")}
            << "{\"jsonrpc\": \"2.0\", \"method\": \"m\", \"params\": [\"\xc3\xa9\"], \"id\": " + id + "}\n";
    }
    void requestLineFollowsTheTemplate()
    {
        QFETCH(QString, method);
        QFETCH(QStringList, params);
        QFETCH(QByteArray, line);
        QCOMPARE(BuildJsonRpcRequest(method, params, kId), line);
    }

    void requestsGetFreshIdsAndCopiesStartUnsettled()
    {
        EchoMessage first;
        EchoMessage second;
        QVERIFY(first.GetId() != second.GetId());
        QVERIFY(!first.GetId().isNull());
        const QString idText = first.GetId().toString();
        // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
        QCOMPARE(idText.size(), 38);
        QVERIFY(QRegularExpression(
                    QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"))
                    .match(idText)
                    .hasMatch());
        // The id inside the text must be the one GetId reports, otherwise an answer could not be
        // matched to its request.
        QVERIFY(first.data.endsWith("\"id\": \"" + idText.toUtf8() + "\"}\n"));

        // Set before copying, so that the false flag checked on the copy cannot simply be the
        // value of the source. Text and id are carried over, the settlement is not.
        first.answered = true;
        const INetworkMessage copy(first);
        QCOMPARE(copy.data, first.data);
        QCOMPARE(copy.GetId(), first.GetId());
        QVERIFY(!copy.answered);
    }

    void answersBecomeValuesOrErrors_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("outcome");
        // The id "x" is not the id of the message, and the value still comes through: OnAnswer
        // does not compare ids, so the caller must hand the answer to the right request.
        QTest::newRow("result") << QByteArray(R"({"id":"x","result":"abc"})") << QStringLiteral("abc");
        QTest::newRow("server error")
            << QByteArray(R"({"id":"x","error":{"code":-32602,"message":"bad params"}})")
            << QStringLiteral("error -32602: bad params");
        QTest::newRow("fractional code")
            << QByteArray(R"({"error":{"code":2.9,"message":"m"}})") << QStringLiteral("error 2: m");
        // Together with the row above this fixes truncation toward zero: rounding down would turn
        // -2.9 into -3.
        QTest::newRow("negative fraction")
            << QByteArray(R"({"error":{"code":-2.9,"message":"m"}})") << QStringLiteral("error -2: m");
        QTest::newRow("code true") << QByteArray(R"({"error":{"code":true,"message":"m"}})")
                                   << QStringLiteral("error 1: m");
        QTest::newRow("code false") << QByteArray(R"({"error":{"code":false,"message":"m"}})")
                                    << QStringLiteral("error 0: m");
        // 4294967297 is 2^32 + 1, so its low 32 bits hold 1.
        QTest::newRow("code low 32 bits")
            << QByteArray(R"({"error":{"code":4294967297,"message":"m"}})") << QStringLiteral("error 1: m");
        // 1e300 is beyond the range of the integer types, so truncation has no value to offer; the
        // outcome is fixed at -1.
        QTest::newRow("huge float code")
            << QByteArray(R"({"error":{"code":1e300,"message":"m"}})") << QStringLiteral("error -1: m");
        // An error outranks a result in the same answer.
        QTest::newRow("error and result")
            << QByteArray(R"({"error":{"code":5,"message":"m"},"result":"abc"})")
            << QStringLiteral("error 5: m");
        const QString malformed = QStringLiteral("error 2: Malformed JsonRpc answer;");
        QTest::newRow("error is text") << QByteArray(R"({"error":"oops"})") << malformed;
        // The presence of the error key decides, not its value: null is no usable error object,
        // and the valid result beside it is not used.
        QTest::newRow("error is null") << QByteArray(R"({"error":null,"result":"abc"})") << malformed;
        QTest::newRow("no message") << QByteArray(R"({"error":{"code":1}})") << malformed;
        QTest::newRow("message not text") << QByteArray(R"({"error":{"code":1,"message":7}})") << malformed;
        QTest::newRow("code is text") << QByteArray(R"({"error":{"code":"1","message":"m"}})") << malformed;
        // This is valid JSON but no object, so it must be recognised before any member is looked
        // up.
        QTest::newRow("answer null") << QByteArray("null") << malformed;
        // An answer without a result this request can take settles it at once: a caller must
        // not wait out its deadline for a result that will never come.
        QTest::newRow("no result") << QByteArray(R"({"id":"x"})") << malformed;
        QTest::newRow("result of other type") << QByteArray(R"({"result":5})") << malformed;
        QTest::newRow("answer is array") << QByteArray("[1,2]") << malformed;
    }
    void answersBecomeValuesOrErrors()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, outcome);
        EchoMessage message;
        // Settles the message before Outcome looks at it, so its zero wait does not time out.
        message.OnAnswer(json::parse(answer.toStdString()));
        QCOMPARE(Outcome(message), outcome);
    }

    void unreadableTextIsMalformed()
    {
        EchoMessage message;
        // With exceptions switched off, nlohmann's parse returns a discarded value for broken text
        // instead of throwing, and OnAnswer has to cope with that value.
        message.OnAnswer(json::parse("{broken", nullptr, false));
        QCOMPARE(Outcome(message), QStringLiteral("error 2: Malformed JsonRpc answer;"));
    }

    void firstSettlementWins()
    {
        // A second answer, SetError and OnFailure all come too late here; each must leave the
        // stored value alone and must not throw.
        EchoMessage answeredFirst;
        answeredFirst.OnAnswer(json::parse(R"({"result":"first"})"));
        answeredFirst.OnAnswer(json::parse(R"({"result":"second"})"));
        answeredFirst.SetError(Error(9, "late"));
        answeredFirst.OnFailure(Error(3, "lost"));
        QCOMPARE(Outcome(answeredFirst), QStringLiteral("first"));

        EchoMessage failedFirst;
        failedFirst.OnFailure(Error(3, "Connection lost"));
        failedFirst.OnAnswer(json::parse(R"({"result":"late"})"));
        QCOMPARE(Outcome(failedFirst), QStringLiteral("error 3: Connection lost"));
    }

    void answerAfterTheDeadlineChangesNothing()
    {
        EchoMessage message;
        QCOMPARE(Outcome(message, std::chrono::milliseconds(1)), QStringLiteral("error 3: Timeout"));
        // The timeout counts as a settlement as well; the flag it leaves behind is what the late
        // answer meets.
        QVERIFY(message.answered);
        message.OnAnswer(json::parse(R"({"result":"late"})")); // must neither throw nor store
        QVERIFY(message.answered);
    }

    void waitEndsWithTheAnswerFromAnotherThread()
    {
        // The answer comes once the waiter is about to wait; either order must give the answer,
        // and a wait that an answer cannot end would run into its deadline instead.
        auto message = std::make_shared<EchoMessage>();
        // Holds the answering thread back until this one is about to wait.
        std::promise<void> waiting;
        std::thread answerer([message, ready = waiting.get_future()]() mutable {
            ready.wait();
            message->OnAnswer(json::parse(R"({"result":"from afar"})"));
        });
        waiting.set_value();
        const QString outcome = Outcome(*message, std::chrono::milliseconds(20000));
        // Joined before the comparison, because a failing QCOMPARE returns at once and destroying
        // a thread that is still joinable calls std::terminate.
        answerer.join();
        QCOMPARE(outcome, QStringLiteral("from afar"));
    }

    void destroyedUnsettledRequestFails()
    {
        auto message = std::make_unique<EchoMessage>();
        // Taken before the reset, since the promise goes away with the message while the future
        // keeps the shared state alive. A promise destroyed without a settlement would yield
        // std::future_error, which the handler for Error below does not catch.
        auto future = message->promise.get_future();
        message.reset();
        try {
            future.get();
            QFAIL("a destroyed request delivered a value");
        } catch (const Error &error) {
            QCOMPARE(error.code, 3);
            QCOMPARE(QString::fromStdString(error.message), QStringLiteral("Destroyed"));
            QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Destroyed"));
        }
    }

    void answerMeetingTheDeadlineGivesExactlyOneOutcome()
    {
        // Answer and deadline race on two threads; each round must end with exactly one of them
        // and never with a second settlement of the promise (which would throw future_error).
        for (int round = 0; round < 2000; ++round) {
            auto message = std::make_shared<EchoMessage>();
            // Serves as a starting gate: each side adds one and spins until it reads 2, so answer
            // and wait begin at nearly the same moment.
            std::atomic<int> ready {0};
            std::thread answerer([message, &ready] {
                ++ready;
                while (ready.load() < 2) { }
                // An exception leaving this call would end the whole process, as nothing in the
                // thread catches it.
                message->OnAnswer(json::parse(R"({"result":"value"})"));
            });
            ++ready;
            while (ready.load() < 2) { }
            QString outcome;
            try {
                // Even rounds wait 0 ms and odd rounds 1 ms, which moves the deadline to different
                // points around the answer.
                outcome = Outcome(*message, std::chrono::milliseconds(round % 2));
            } catch (const std::exception &unexpected) {
                // QFAIL returns from the test, so the thread has to be joined first.
                answerer.join();
                QFAIL(unexpected.what());
            }
            answerer.join();
            QVERIFY2(outcome == QLatin1String("value") || outcome == QLatin1String("error 3: Timeout"),
                     qPrintable(outcome));
            // Whichever side won, the request must be marked as settled.
            QVERIFY(message->answered);
        }
    }
};

QTEST_GUILESS_MAIN(TestJsonRpcMessage)
#include "tst_jsonrpcmessage.moc"
