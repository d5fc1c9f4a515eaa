/*
 * Checks the conversion between decimal text and whole 64-bit units, in both directions. Decoding
 * is tested mainly with eight decimal places, through a table of accepted and refused texts, and
 * then with zero and two places. A refused text must leave the caller's value alone. Encoding is
 * compared with exact expected text, which is then decoded again to the starting value.
 */
#include "bitcoin/amount.h"

#include <QtTest>

#include <cstdint>

using namespace bitcoin;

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
};

void TestAmount::decodesEightPlacesStrictly_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint64_t>("units");

    // With eight places the number is scaled by 100000000, so "12" becomes 1200000000 units.
    QTest::newRow("whole") << QByteArray("12") << true << uint64_t{1200000000};
    QTest::newRow("one and a half") << QByteArray("1.5") << true << uint64_t{150000000};
    QTest::newRow("trailing point") << QByteArray("1.") << true << uint64_t{100000000};
    QTest::newRow("leading point") << QByteArray(".5") << true << uint64_t{50000000};
    QTest::newRow("leading zeros") << QByteArray("0001.000") << true << uint64_t{100000000};
    QTest::newRow("smallest unit") << QByteArray("0.00000001") << true << uint64_t{1};
    // Digits past the eighth place are accepted as long as they are zero; the rows below show that
    // a single non-zero one there refuses the whole text instead of being rounded.
    QTest::newRow("ninth place zero") << QByteArray("0.100000000") << true << uint64_t{10000000};
    QTest::newRow("many zero places") << QByteArray("3.0000000000000000000000") << true << uint64_t{300000000};
    // Empty text and a lone point both decode to zero, so a caller that needs an amount to be
    // present must check for that itself.
    QTest::newRow("empty") << QByteArray("") << true << uint64_t{0};
    QTest::newRow("lone point") << QByteArray(".") << true << uint64_t{0};
    QTest::newRow("zero") << QByteArray("0") << true << uint64_t{0};
    QTest::newRow("zero with places") << QByteArray("0.00000000") << true << uint64_t{0};
    // This is 2^64 - 1 units, the most the result type can hold; the same text with a last digit
    // of 6 must be refused, not wrap around to zero.
    QTest::newRow("largest") << QByteArray("184467440737.09551615") << true << uint64_t{18446744073709551615u};

    QTest::newRow("ninth place non-zero") << QByteArray("0.000000001") << false << uint64_t{0};
    QTest::newRow("non-zero after zeros") << QByteArray("1.000000000001") << false << uint64_t{0};
    QTest::newRow("one past largest") << QByteArray("184467440737.09551616") << false << uint64_t{0};
    QTest::newRow("far too large") << QByteArray("99999999999999999999") << false << uint64_t{0};
    QTest::newRow("two points") << QByteArray("1.000.5") << false << uint64_t{0};
    QTest::newRow("negative") << QByteArray("-1") << false << uint64_t{0};
    QTest::newRow("plus sign") << QByteArray("+1") << false << uint64_t{0};
    QTest::newRow("exponent") << QByteArray("1e3") << false << uint64_t{0};
    QTest::newRow("leading space") << QByteArray(" 1") << false << uint64_t{0};
    QTest::newRow("trailing space") << QByteArray("1 ") << false << uint64_t{0};
    QTest::newRow("comma") << QByteArray("1,5") << false << uint64_t{0};
    QTest::newRow("letters") << QByteArray("abc") << false << uint64_t{0};
    QTest::newRow("hex") << QByteArray("0x10") << false << uint64_t{0};
    // The explicit length keeps the NUL in the array, so the decoder is given two characters and
    // must not stop at the first.
    QTest::newRow("embedded NUL") << QByteArray("1\0", 2) << false << uint64_t{0};
}

void TestAmount::decodesEightPlacesStrictly()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(uint64_t, units);

    uint64_t out = 77;
    QCOMPARE(decode_base10(out, text.toStdString(), 8), valid);
    // On refused rows the units column is only a filler and is not compared.
    if (valid)
        QCOMPARE(out, units);
}

void TestAmount::failureLeavesValueUnchanged()
{
    // The starting value 77 differs from zero, so a decoder that cleared or partly filled its
    // output before failing would be noticed.
    uint64_t out = 77;
    QVERIFY(!decode_base10(out, "184467440737.09551616", 8));
    QCOMPARE(out, uint64_t{77});
}

void TestAmount::otherPlaceCounts()
{
    uint64_t out = 0;
    QVERIFY(decode_base10(out, "42", 0));
    QCOMPARE(out, uint64_t{42});
    // With zero places a fraction is still allowed if it is all zeros, so "42.000" gives 42 while
    // "42.5" is refused.
    QVERIFY(decode_base10(out, "42.000", 0));
    QCOMPARE(out, uint64_t{42});
    QVERIFY(!decode_base10(out, "42.5", 0));
    QVERIFY(decode_base10(out, "18446744073709551615", 0));
    QCOMPARE(out, uint64_t{18446744073709551615u});
    QVERIFY(!decode_base10(out, "18446744073709551616", 0));
    // Two places scale by 100, so "1.25" becomes 125.
    QVERIFY(decode_base10(out, "1.25", 2));
    QCOMPARE(out, uint64_t{125});
}

void TestAmount::encodeRoundTrips_data()
{
    QTest::addColumn<uint64_t>("units");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("zero") << uint64_t{0} << QByteArray("0");
    QTest::newRow("one unit") << uint64_t{1} << QByteArray("0.00000001");
    // The encoder writes the shortest form: 150000000 units print as "1.5", without trailing
    // zeros, and a whole amount has no point.
    QTest::newRow("one and a half") << uint64_t{150000000} << QByteArray("1.5");
    QTest::newRow("whole") << uint64_t{1200000000} << QByteArray("12");
    QTest::newRow("largest") << uint64_t{18446744073709551615u} << QByteArray("184467440737.09551615");
}

void TestAmount::encodeRoundTrips()
{
    QFETCH(uint64_t, units);
    QFETCH(QByteArray, text);

    QCOMPARE(QByteArray::fromStdString(encode_base10(units, 8)), text);
    uint64_t back = 0;
    QVERIFY(decode_base10(back, text.toStdString(), 8));
    QCOMPARE(back, units);
}

QTEST_APPLESS_MAIN(TestAmount)
#include "tst_amount.moc"
