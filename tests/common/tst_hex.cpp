/*
 * Checks the conversion between bytes and hex text in both directions. Output is lowercase without
 * a prefix, while input may use either case and one leading 0x. Text that cannot be decoded gives
 * an empty result, and the last test sends all 256 byte values there and back.
 */
#include "common/hex.h"

#include <QTest>

using vlywallet::BytesToHex;
using vlywallet::HexToBytes;
using vlywallet::secure_bytes_t;

// Needed for secure_bytes_t to serve as a column type in the tables.
Q_DECLARE_METATYPE(secure_bytes_t)

class TestHex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bytesToHex_data()
    {
        QTest::addColumn<secure_bytes_t>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << secure_bytes_t {} << QString();
        QTest::newRow("nibbles") << secure_bytes_t {0x00, 0x0f, 0xa0, 0xff} << "000fa0ff";
        QTest::newRow("every digit") << secure_bytes_t {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}
                                     << "0123456789abcdef";
    }
    void bytesToHex()
    {
        QFETCH(secure_bytes_t, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(BytesToHex(bytes)), text);
    }

    void hexToBytesAccepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<secure_bytes_t>("bytes");
        QTest::newRow("prefix") << "0x00ff" << secure_bytes_t {0x00, 0xff};
        QTest::newRow("capitals") << "00FF" << secure_bytes_t {0x00, 0xff};
        QTest::newRow("one byte") << "7a" << secure_bytes_t {0x7a};
        QTest::newRow("prefix, one byte") << "0x0A" << secure_bytes_t {0x0a};
        QTest::newRow("mixed case") << "aBcDeF09" << secure_bytes_t {0xab, 0xcd, 0xef, 0x09};
    }
    void hexToBytesAccepts()
    {
        QFETCH(QString, text);
        QFETCH(secure_bytes_t, bytes);
        QCOMPARE(HexToBytes(text.toStdString()), bytes);
    }

    void hexToBytesRefuses_data()
    {
        QTest::addColumn<QString>("text");
        // Empty text and a bare prefix count as refused too, so an empty result does not stand for
        // a successful decode.
        QTest::newRow("empty") << "";
        QTest::newRow("prefix alone") << "0x";
        QTest::newRow("one digit") << "0";
        QTest::newRow("odd length") << "abc";
        QTest::newRow("odd after prefix") << "0x123";
        QTest::newRow("capital X") << "0X00";
        QTest::newRow("not hex") << "zz";
        // The first two bytes would decode, but no partial result of 00 11 is returned.
        QTest::newRow("bad digit late") << "00112g";
        // Four characters, so the length is even and it is the space itself that is refused.
        QTest::newRow("space") << "00 1";
        // One prefix is removed; the x in the remaining 0x00 is not a digit.
        QTest::newRow("second prefix") << "0x0x00";
    }
    void hexToBytesRefuses()
    {
        QFETCH(QString, text);
        QVERIFY(HexToBytes(text.toStdString()).empty());
    }

    void roundTripOfEveryByte()
    {
        secure_bytes_t all;
        for (int i = 0; i < 256; ++i) {
            all.push_back(static_cast<uint8_t>(i));
        }
        const std::string text = BytesToHex(all);
        // Two digits for each of the 256 bytes, leading zeros included.
        QCOMPARE(text.size(), std::size_t(512));
        QCOMPARE(HexToBytes(text), all);
        QCOMPARE(HexToBytes("0x" + text), all);
    }
};

QTEST_GUILESS_MAIN(TestHex)
#include "tst_hex.moc"
