/*
 * Checks the text that the traffic log writes for received, sent and dropped lines. All three keep
 * at most kMaxLoggedLineSize bytes of a line and then add its full size. Received lines are
 * written from the parsed JSON with the size given by the caller, sent lines lose their line feed,
 * and dropped lines, which may hold any bytes, are escaped too.
 */
#include "electrum/trafficlog.h"

#include <QTest>

using nlohmann::json;
using vlywallet::electrum::DroppedLineText;
using vlywallet::electrum::kMaxLoggedLineSize;
using vlywallet::electrum::ReceivedLineText;
using vlywallet::electrum::SentLineText;

namespace {

/// An unspent list whose compact text is far longer than what the log keeps.
json LongList(int entries)
{
    // Twenty entries already make 2267 bytes of compact text: 2231 for the list and 36 for the
    // object around it.
    json list = json::array();
    for (int i = 0; i < entries; ++i)
        list.push_back({{"tx_hash", std::string(64, 'a')}, {"tx_pos", i}, {"value", 0}, {"height", 5}});
    return {{"jsonrpc", "2.0"}, {"id", "x"}, {"result", list}};
}

// Decoding replaces broken sequences with U+FFFD, so text that isn't valid UTF-8 comes back as
// different bytes.
bool IsUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size())).toUtf8()
        == QByteArray(text.data(), int(text.size()));
}

} // namespace

class TestTrafficLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortLinesAreLoggedWhole()
    {
        // The two spaces before "result" vanish, since the text is written anew from the parsed
        // value. The size of 60 goes unused because nothing is cut.
        const json answer = json::parse(R"({"id": "x",  "result": {"confirmed": 5, "unconfirmed": 0}})");
        QCOMPARE(ReceivedLineText(answer, 60),
                 std::string(R"({"id":"x","result":{"confirmed":5,"unconfirmed":0}})"));
        QCOMPARE(SentLineText("{\"method\": \"m\"}\n"), std::string("{\"method\": \"m\"}"));
    }

    void longLinesKeepTheirBeginningAndLength_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("just over the cap") << 20;
        QTest::newRow("a long unspent list") << 10000;
    }
    void longLinesKeepTheirBeginningAndLength()
    {
        QFETCH(int, entries);
        const json answer = LongList(entries);
        const std::string whole = answer.dump();
        QVERIFY(whole.size() > kMaxLoggedLineSize);

        // The extra byte stands for the line feed. The number logged is the one passed in, not the
        // length of the rewritten text.
        const std::string received = ReceivedLineText(answer, qint64(whole.size()) + 1);
        QCOMPARE(received,
                 whole.substr(0, kMaxLoggedLineSize) + " ... (" + std::to_string(whole.size() + 1)
                     + " bytes)");

        const QByteArray line = QByteArray::fromStdString(whole) + '\n';
        // A sent line is counted without its line feed, so the same text is logged with a size one
        // lower than above.
        QCOMPARE(SentLineText(line),
                 whole.substr(0, kMaxLoggedLineSize) + " ... (" + std::to_string(whole.size()) + " bytes)");
    }

    void aCutNeverSplitsACharacter_data()
    {
        QTest::addColumn<int>("shift"); // bytes of ASCII before the first multi-byte character
        for (int shift = 0; shift < 4; ++shift)
            QTest::newRow(qPrintable(QString::number(shift))) << shift;
    }
    void aCutNeverSplitsACharacter()
    {
        QFETCH(int, shift);
        // "€" is 3 bytes and "𝄞" 4, so some shift puts a character across the cut.
        std::string text(std::size_t(shift), 'a');
        while (text.size() < 3 * kMaxLoggedLineSize)
            text += "\xe2\x82\xac\xf0\x9d\x84\x9e";
        const json value = text;
        const std::string received = ReceivedLineText(value, 99999);
        QVERIFY(IsUtf8(received));
        const std::size_t kept = received.find(" ... (99999 bytes)");
        QVERIFY(kept != std::string::npos);
        // A character of 4 bytes lying across the cut loses at most 3 bytes before it, so the kept
        // part is never more than 3 below the cap.
        QVERIFY(kept <= kMaxLoggedLineSize && kept + 3 >= kMaxLoggedLineSize);
        QVERIFY(IsUtf8(SentLineText(QByteArray::fromStdString(text))));
    }

    // What a server sends cannot forge log lines, drive the terminal or break the log's UTF-8.
    void droppedLinesAreEscaped_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("plain") << QByteArray("{\"id\": 1, result") << QByteArray("{\"id\": 1, result");
        QTest::newRow("terminal codes")
            << QByteArray("bad\x1b[2J\rline") << QByteArray("bad\\x1b[2J\\x0dline");
        QTest::newRow("delete and a forged line")
            << QByteArray("a\x7f\nWARN x") << QByteArray("a\\x7f\\x0aWARN x");
        // The length is given because a literal would otherwise end at its first NUL.
        QTest::newRow("NUL bytes") << QByteArray("a\0b\0", 4) << QByteArray("a\\x00b\\x00");
        // The lone ff gives one replacement character, the whole euro sign stays, and the two
        // bytes of a cut-off character give one each.
        QTest::newRow("broken UTF-8") << QByteArray("\xff\xe2\x82\xac\xe2\x82")
                                      << QByteArray("\xef\xbf\xbd\xe2\x82\xac\xef\xbf\xbd\xef\xbf\xbd");
        // Cutting comes first, so each kept byte may grow to four, as \x0d does, and the logged
        // text can exceed the cap.
        QTest::newRow("cut before escaping")
            << QByteArray(3000, '\r')
            << QByteArray("\\x0d").repeated(int(kMaxLoggedLineSize)) + " ... (3000 bytes)";
    }
    void droppedLinesAreEscaped()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, logged);
        QCOMPARE(QByteArray::fromStdString(DroppedLineText(line)), logged);
    }
};

QTEST_GUILESS_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"
