/*
 * Feeds byte strings to a LineFramer as if they were socket reads and checks which lines come out,
 * then checks which lines ParseJsonLine accepts. Append returns the lines a read completes,
 * without their line feed, and holds the unfinished tail for the next call. A line above the cap
 * stops the framer: it holds nothing, returns nothing and reports the size that broke the cap
 * until Clear is called. The two halves are tested apart, so the framer passes on empty lines and
 * carriage returns, and the parser decides what they are worth.
 */
#include "electrum/lineframer.h"

#include <QTest>

using vlywallet::electrum::LineFramer;
using vlywallet::electrum::ParseJsonLine;

Q_DECLARE_METATYPE(QList<QByteArray>)

class TestLineFramer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completeLinesComeOutOnce_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<int>("pending");
        QTest::newRow("one line") << QList<QByteArray> {"{\"a\":1}\n"} << QList<QByteArray> {"{\"a\":1}"}
                                  << 0;
        QTest::newRow("two in one read") << QList<QByteArray> {"{\"a\":1}\n{\"b\":2}\n"}
                                         << QList<QByteArray> {"{\"a\":1}", "{\"b\":2}"} << 0;
        QTest::newRow("split across three reads")
            << QList<QByteArray> {"{\"a\"", ":1", "}\n"} << QList<QByteArray> {"{\"a\":1}"} << 0;
        // The line feed alone ends a line, not a balanced brace: all 7 bytes of the object stay
        // pending.
        QTest::newRow("complete object without line feed waits")
            << QList<QByteArray> {"{\"a\":1}"} << QList<QByteArray> {} << 7;
        // The first read leaves {"b" behind, the second completes it and leaves a single brace,
        // hence 1 byte pending.
        QTest::newRow("tail kept for the next read") << QList<QByteArray> {"{\"a\":1}\n{\"b\"", ":2}\n{"}
                                                     << QList<QByteArray> {"{\"a\":1}", "{\"b\":2}"} << 1;
        QTest::newRow("empty lines") << QList<QByteArray> {"\n\n{\"a\":1}\n\n"}
                                     << QList<QByteArray> {"", "", "{\"a\":1}", ""} << 0;
        QTest::newRow("carriage return stays")
            << QList<QByteArray> {"{\"a\":1}\r\n"} << QList<QByteArray> {"{\"a\":1}\r"} << 0;
        QTest::newRow("line feed alone arrives later")
            << QList<QByteArray> {"{\"a\":1}", "", "\n"} << QList<QByteArray> {"{\"a\":1}"} << 0;
    }
    void completeLinesComeOutOnce()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(int, pending);
        LineFramer framer;
        QList<QByteArray> got;
        // The lines of all reads are joined into one list, so the table checks their order and
        // number but not which read gave them.
        for (const QByteArray &read : reads)
            got += framer.Append(read);
        QCOMPARE(got, lines);
        QCOMPARE(framer.PendingSize(), pending);
        QVERIFY(framer.Append(QByteArray()).isEmpty()); // a read without bytes repeats nothing
    }

    void clearDropsTheIncompleteLine()
    {
        LineFramer framer;
        QVERIFY(framer.Append("{\"jsonrpc\":\"2.0\",\"id\":").isEmpty());
        // Without this call the next read would be glued to the half request, and the line
        // returned would begin with {"jsonrpc".
        framer.Clear();
        QCOMPARE(framer.Append("{\"a\":1}\n"), QList<QByteArray> {"{\"a\":1}"});
    }

    void largeLineInSmallReads()
    {
        // The line grows to 108893 bytes: 88890 digits, 20000 commas, the opening bracket and the
        // closing "0]". That makes 109 reads of at most 1000 bytes, the last one of 893.
        QByteArray line = "[";
        for (int i = 0; i < 20000; ++i)
            line += QByteArray::number(i) + ',';
        line += "0]";
        LineFramer framer;
        QList<QByteArray> got;
        for (int at = 0; at < line.size(); at += 1000)
            got += framer.Append(line.mid(at, 1000));
        QVERIFY(got.isEmpty());
        got += framer.Append("\n");
        QCOMPARE(got, QList<QByteArray> {line});
    }

    // A small cap stands in for the 16 MiB one; the client's own test sends the real sizes.
    void linesOverTheCapStopTheStream_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<qint64>("overflow"); // 0: none
        QTest::newRow("complete line of the cap")
            << QList<QByteArray> {"12345678\n"} << QList<QByteArray> {"12345678"} << qint64(0);
        // The cap is inclusive. Eight pending bytes are still allowed, because a line feed may
        // come next and complete a line of exactly the cap.
        QTest::newRow("pending line of the cap")
            << QList<QByteArray> {"1234", "5678"} << QList<QByteArray> {} << qint64(0);
        QTest::newRow("complete line one over")
            << QList<QByteArray> {"123456789\n"} << QList<QByteArray> {} << qint64(9);
        QTest::newRow("pending line one over in one read")
            << QList<QByteArray> {"123456789"} << QList<QByteArray> {} << qint64(9);
        // The overflow is found at the third read, when 4 + 4 + 1 = 9 bytes are reached. The later
        // "more\n" neither raises that size nor comes out as a line.
        QTest::newRow("pending line grows over")
            << QList<QByteArray> {"1234", "5678", "9", "more\n"} << QList<QByteArray> {} << qint64(9);
        QTest::newRow("lines before the long one")
            << QList<QByteArray> {"ab\ncd\n123456789"} << QList<QByteArray> {"ab", "cd"} << qint64(9);
        // Lines after the long one are lost, both "cd" in the same read and "ef" in the next,
        // while "ab" was already handed out. The size is that of the whole line, 12, not the cap
        // plus one.
        QTest::newRow("long line between short ones")
            << QList<QByteArray> {"ab\n", "123456789012\ncd\n", "ef\n"} << QList<QByteArray> {"ab"}
            << qint64(12);
        // The read has 18 bytes, more than the cap of 8, but the cap counts per line and each line
        // has one byte.
        QTest::newRow("many short lines in one read")
            << QList<QByteArray> {"1\n2\n3\n4\n5\n6\n7\n8\n9\n"}
            << QList<QByteArray> {"1", "2", "3", "4", "5", "6", "7", "8", "9"} << qint64(0);
    }
    void linesOverTheCapStopTheStream()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(qint64, overflow);
        LineFramer framer(8);
        QList<QByteArray> got;
        for (const QByteArray &read : reads)
            got += framer.Append(read);
        QCOMPARE(got, lines);
        QCOMPARE(framer.Overflowed(), overflow != 0);
        QCOMPARE(framer.OverflowSize(), overflow);
        if (overflow == 0)
            return;
        // Nothing is held for the hostile line, and nothing more is taken until a new start.
        QCOMPARE(framer.PendingSize(), 0);
        // A short, complete line is refused as well, since the framer can't resume by itself in
        // the middle of a stream.
        QVERIFY(framer.Append("ok\n").isEmpty());
        framer.Clear();
        QVERIFY(!framer.Overflowed());
        QCOMPARE(framer.Append("ok\n"), QList<QByteArray> {"ok"});
    }

    void theCapIsSixteenMebibytes()
    {
        QCOMPARE(vlywallet::electrum::kMaxLineSize, 16 * 1024 * 1024);
        LineFramer framer;
        // Sixteen pieces of 1 MiB give 16777216 pending bytes, exactly the cap, so the single "y"
        // is what tips it over at 16777217.
        const QByteArray piece(1 << 20, 'x');
        for (int i = 0; i < 16; ++i)
            QVERIFY(framer.Append(piece).isEmpty());
        QVERIFY(!framer.Overflowed());
        QVERIFY(framer.Append("y").isEmpty());
        QVERIFY(framer.Overflowed());
        QCOMPARE(framer.OverflowSize(), qint64(16 * 1024 * 1024 + 1));
    }

    void parsing_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::newRow("object") << QByteArray("{\"id\":\"x\",\"result\":1}") << true;
        // The framer leaves the carriage return on the line, so the parser has to accept it after
        // the value.
        QTest::newRow("carriage return is white space") << QByteArray("{\"a\":1}\r") << true;
        QTest::newRow("number") << QByteArray("5") << true;
        // Empty lines do come out of the framer, and this is where they are turned down.
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("garbage") << QByteArray("hello") << false;
        QTest::newRow("two values") << QByteArray("{} {}") << false;
        QTest::newRow("cut off") << QByteArray("{\"a\":") << false;
        QTest::newRow("invalid utf-8") << QByteArray("\"\xff\xfe\"") << false;
        // The nesting limit is inclusive: 64 open brackets pass and the next row's 65 don't.
        QTest::newRow("deep but allowed") << QByteArray(64, '[') + QByteArray(64, ']') << true;
        QTest::newRow("too deep") << QByteArray(65, '[') + QByteArray(65, ']') << false;
        QTest::newRow("brackets inside text do not count") << "[\"" + QByteArray(200, '[') + "\"]" << true;
        // The text holds an escaped quote and then 200 braces. A depth count that took that quote
        // for the end of the text would see 201 levels and refuse a line whose real depth is 1.
        QTest::newRow("escaped quote inside text") << "[\"\\\"" + QByteArray(200, '{') + "\"]" << true;
    }
    void parsing()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        // A refused line comes back as a discarded value, not as an exception, so callers have to
        // test is_discarded before they use the result.
        QCOMPARE(!ParseJsonLine(line).is_discarded(), valid);
    }

    void hugeNestingIsRefusedWithoutRecursion()
    {
        // Printing or copying this would recurse a million frames deep.
        const QByteArray line = QByteArray(1000000, '[') + QByteArray(1000000, ']');
        QVERIFY(ParseJsonLine(line).is_discarded());
    }
};

QTEST_GUILESS_MAIN(TestLineFramer)
#include "tst_lineframer.moc"
