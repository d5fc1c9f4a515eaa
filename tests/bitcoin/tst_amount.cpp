/*
 * Checks the conversions between decimal coin text, whole units and doubles through tables of
 * inputs and expected results. Each `_data` slot fills the table that Qt feeds, row by row, to the
 * slot of the same name without the suffix. Text is parsed with a given number of decimal places
 * and must be exact or refused. Doubles are rounded to the nearest unit instead, and refused only
 * when the result has no 64-bit value. No state passes between the slots.
 */
#include "bitcoin/amount.h"

#include <QtTest>

#include <cstdint>
#include <limits>

using namespace bitcoin;

// QFETCH looks columns up by metatype, so a column must be added, filled and fetched as the same
// type; hence the explicit `uint64_t {...}` in the rows.
Q_DECLARE_METATYPE(uint64_t)

class TestAmount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEightPlacesStrictly_data();
    void decodesEightPlacesStrictly();
    void failureLeavesValueUnchanged();
    void otherPlaceCounts();
    void encodeRoundTrips_data();
    void encodeRoundTrips();
    void encodesCoinAmountsExactly_data();
    void encodesCoinAmountsExactly();
};

void TestAmount::decodesEightPlacesStrictly_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint64_t>("units");

    QTest::newRow("whole") << QByteArray("12") << true << uint64_t {1200000000};
    QTest::newRow("one and a half") << QByteArray("1.5") << true << uint64_t {150000000};
    QTest::newRow("trailing point") << QByteArray("1.") << true << uint64_t {100000000};
    QTest::newRow("leading point") << QByteArray(".5") << true << uint64_t {50000000};
    QTest::newRow("leading zeros") << QByteArray("0001.000") << true << uint64_t {100000000};
    QTest::newRow("smallest unit") << QByteArray("0.00000001") << true << uint64_t {1};
    // Digits beyond the eighth place are accepted as long as they are zero, because dropping them
    // loses nothing: 0.100000000 is still 10000000 units.
    QTest::newRow("ninth place zero") << QByteArray("0.100000000") << true << uint64_t {10000000};
    QTest::newRow("many zero places")
        << QByteArray("3.0000000000000000000000") << true << uint64_t {300000000};
    QTest::newRow("empty") << QByteArray("") << true << uint64_t {0};
    QTest::newRow("lone point") << QByteArray(".") << true << uint64_t {0};
    QTest::newRow("zero") << QByteArray("0") << true << uint64_t {0};
    QTest::newRow("zero with places") << QByteArray("0.00000000") << true << uint64_t {0};
    // This is 2^64 - 1 units. The row with ...616 below is one unit more and must be refused
    // rather than wrap to 0.
    QTest::newRow("largest") << QByteArray("184467440737.09551615") << true
                             << uint64_t {18446744073709551615u};

    QTest::newRow("ninth place non-zero") << QByteArray("0.000000001") << false << uint64_t {0};
    QTest::newRow("non-zero after zeros") << QByteArray("1.000000000001") << false << uint64_t {0};
    QTest::newRow("one past largest") << QByteArray("184467440737.09551616") << false << uint64_t {0};
    // Twenty nines exceed 2^64 (about 1.8 * 10^19) before the eight places are even applied, so
    // the digits themselves overflow, not just the scaling.
    QTest::newRow("far too large") << QByteArray("99999999999999999999") << false << uint64_t {0};
    QTest::newRow("two points") << QByteArray("1.000.5") << false << uint64_t {0};
    QTest::newRow("negative") << QByteArray("-1") << false << uint64_t {0};
    QTest::newRow("plus sign") << QByteArray("+1") << false << uint64_t {0};
    QTest::newRow("exponent") << QByteArray("1e3") << false << uint64_t {0};
    QTest::newRow("leading space") << QByteArray(" 1") << false << uint64_t {0};
    QTest::newRow("trailing space") << QByteArray("1 ") << false << uint64_t {0};
    QTest::newRow("comma") << QByteArray("1,5") << false << uint64_t {0};
    QTest::newRow("letters") << QByteArray("abc") << false << uint64_t {0};
    QTest::newRow("hex") << QByteArray("0x10") << false << uint64_t {0};
    // The length is passed because QByteArray would otherwise stop at the NUL and the row would
    // test a plain "1".
    QTest::newRow("embedded NUL") << QByteArray("1\0", 2) << false << uint64_t {0};
}

void TestAmount::decodesEightPlacesStrictly()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(uint64_t, units);

    // Starting from 77 rather than 0 makes the rows that expect 0 prove that the value was really
    // written.
    uint64_t out = 77;
    QCOMPARE(decode_base10(out, text.toStdString(), 8), valid);
    // The units in refused rows are only filler and are not compared.
    if (valid)
        QCOMPARE(out, units);
}

void TestAmount::failureLeavesValueUnchanged()
{
    uint64_t out = 77;
    // The text goes wrong only at its very last digit, so a parser that wrote its running total
    // straight into the output would be caught here.
    QVERIFY(!decode_base10(out, "184467440737.09551616", 8));
    QCOMPARE(out, uint64_t {77});
}

void TestAmount::otherPlaceCounts()
{
    // With 0 places the text counts units directly, so 42.000 passes and 42.5 does not. With 2
    // places, 1.25 becomes 125.
    uint64_t out = 0;
    QVERIFY(decode_base10(out, "42", 0));
    QCOMPARE(out, uint64_t {42});
    QVERIFY(decode_base10(out, "42.000", 0));
    QCOMPARE(out, uint64_t {42});
    QVERIFY(!decode_base10(out, "42.5", 0));
    QVERIFY(decode_base10(out, "18446744073709551615", 0));
    QCOMPARE(out, uint64_t {18446744073709551615u});
    QVERIFY(!decode_base10(out, "18446744073709551616", 0));
    QVERIFY(decode_base10(out, "1.25", 2));
    QCOMPARE(out, uint64_t {125});
}

void TestAmount::encodeRoundTrips_data()
{
    QTest::addColumn<uint64_t>("units");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("zero") << uint64_t {0} << QByteArray("0");
    QTest::newRow("one unit") << uint64_t {1} << QByteArray("0.00000001");
    QTest::newRow("one and a half") << uint64_t {150000000} << QByteArray("1.5");
    QTest::newRow("whole") << uint64_t {1200000000} << QByteArray("12");
    QTest::newRow("largest") << uint64_t {18446744073709551615u} << QByteArray("184467440737.09551615");
}

void TestAmount::encodeRoundTrips()
{
    QFETCH(uint64_t, units);
    QFETCH(QByteArray, text);

    // The text must be the shortest form, with no trailing zeros and no point after a whole
    // number: 150000000 gives 1.5, not 1.50000000.
    QCOMPARE(QByteArray::fromStdString(encode_base10(units, 8)), text);
    uint64_t back = 0;
    QVERIFY(decode_base10(back, text.toStdString(), 8));
    QCOMPARE(back, units);
}

void TestAmount::encodesCoinAmountsExactly_data()
{
    QTest::addColumn<double>("coins");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("zero") << 0.0 << true << qint64 {0} << QByteArray("0");
    QTest::newRow("negative zero") << -0.0 << true << qint64 {0} << QByteArray("0");
    QTest::newRow("one unit") << 0.00000001 << true << qint64 {1} << QByteArray("0.00000001");
    QTest::newRow("twelve and a half") << 12.5 << true << qint64 {1250000000} << QByteArray("12.5");
    // Doubles near 21 million lie about 3.7e-9 apart, closer than one unit of 1e-8, so
    // neighbouring unit counts still have different doubles here.
    QTest::newRow("one unit below the supply")
        << 20999999.99999999 << true << qint64 {2099999999999999} << QByteArray("20999999.99999999");
    QTest::newRow("supply") << 21000000.0 << true << qint64 {2100000000000000} << QByteArray("21000000");
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << true << qint64 {30000000} << QByteArray("0.3");
    QTest::newRow("one unit over 10000")
        << 10000.00000001 << true << qint64 {1000000000001} << QByteArray("10000.00000001");
    // The coins times 10^8 rounds to a half here; the stored values lie on either side of it.
    QTest::newRow("just below a half")
        << 12.345678905 << true << qint64 {1234567890} << QByteArray("12.3456789");
    // The literal means 2.5 units but is stored slightly lower, so the right answer is 2.
    // Multiplying by 10^8 in double arithmetic may round such a product to exactly a half and push
    // it up.
    QTest::newRow("just below two and a half units")
        << 0.000000025 << true << qint64 {2} << QByteArray("0.00000002");
    QTest::newRow("just below 12.5 units") << 0.000000125 << true << qint64 {12} << QByteArray("0.00000012");
    QTest::newRow("just below one and a half units")
        << 0.000000015 << true << qint64 {1} << QByteArray("0.00000001");
    QTest::newRow("just above half a unit") << 0.000000005 << true << qint64 {1} << QByteArray("0.00000001");
    // 1/512 is 0.001953125 with no binary error, a true tie at 195312.5 units, which goes up to
    // 195313.
    QTest::newRow("exact half goes up") << 1.0 / 512 << true << qint64 {195313} << QByteArray("0.00195313");
    QTest::newRow("below half a unit") << 1e-9 << true << qint64 {0} << QByteArray("0");
    // Rounding 99999999.5 units up carries through all eight places, leaving a bare 1.
    QTest::newRow("rounds up into the whole") << 0.999999995 << true << qint64 {100000000} << QByteArray("1");
    QTest::newRow("negative") << -1.5 << true << qint64 {-150000000} << QByteArray("-1.5");
    QTest::newRow("negative unit") << -0.00000001 << true << qint64 {-1} << QByteArray("-0.00000001");
    // Doubles of this size are 2^-16 apart, about 1526 units, and this is the last one that fits a
    // signed 64-bit count. A product held in a double would be a multiple of 1024 and could not
    // give ...4475.
    QTest::newRow("largest") << 92233720368.54774 << true << qint64 {9223372036854774475}
                             << QByteArray("92233720368.54774475");
    QTest::newRow("lowest") << -92233720368.54774 << true << qint64 {-9223372036854774475}
                            << QByteArray("-92233720368.54774475");

    // The next double up is about 9223372036854776001 units, past the limit of
    // 9223372036854775807.
    QTest::newRow("past 64 bits") << 92233720368.54776 << false << qint64 {0} << QByteArray();
    QTest::newRow("far past 64 bits") << 1e300 << false << qint64 {0} << QByteArray();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << qint64 {0} << QByteArray();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << qint64 {0}
                              << QByteArray();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false << qint64 {0}
                                    << QByteArray();
}

void TestAmount::encodesCoinAmountsExactly()
{
    QFETCH(double, coins);
    QFETCH(bool, valid);
    QFETCH(qint64, units);
    QFETCH(QByteArray, text);

    const std::optional<int64_t> counted = coins_to_units(coins);
    const std::optional<std::string> encoded = encode_coins(coins);
    // The number and the text must agree on which inputs are refused.
    QCOMPARE(counted.has_value(), valid);
    QCOMPARE(encoded.has_value(), valid);
    // Refused rows stop here, since both optionals are empty and must not be dereferenced.
    if (!valid)
        return;
    // int64_t and qint64 may be different types of the same width, and QCOMPARE needs both sides
    // to have one type.
    QCOMPARE(qint64 {*counted}, units);
    QCOMPARE(QByteArray::fromStdString(*encoded), text);
}

QTEST_APPLESS_MAIN(TestAmount)
#include "tst_amount.moc"
