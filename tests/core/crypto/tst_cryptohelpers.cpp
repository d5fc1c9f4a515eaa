/*
 * Checks hex conversion, SHA-256, AES and Base58 against fixed vectors and, for random input,
 * against relations such as decrypting back to the same data. Qt Test runs a slot whose name ends
 * in _data first, then calls the slot of the same name once for each row added. Many expected
 * values pass through the hex parser that is itself tested here, so a fault there can also surface
 * as hash, AES or Base58 failures.
 */
#include "bitcoin/base58.h"
#include "core/crypto/aes256.h"
#include "core/crypto/base58.h"
#include "core/crypto/hex.h"
#include "core/crypto/sha256.h"

#include <QRandomGenerator>
#include <QTest>

#include <stdexcept>

using Bytes = std::vector<uint8_t>;
namespace hex = vlywallet::core::hex;

// Qt's meta-type system must know Bytes before addColumn and QFETCH can carry it as a column type.
// The macro belongs at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Bytes)

namespace {

Bytes fromHex(const char *text)
{
    return hex::toByteArray(text);
}

// Contents differ between runs, so callers must assert relations that hold for any content, not
// fixed outputs. bounded(256) excludes its limit and gives 0 to 255. count must not be negative,
// because it is cast to an unsigned size.
Bytes randomBytes(int count)
{
    Bytes bytes(static_cast<std::size_t>(count));
    for (auto &byte : bytes) {
        byte = static_cast<uint8_t>(QRandomGenerator::global()->bounded(256));
    }
    return bytes;
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt): the first two blocks.
const Bytes kNistKey = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// These constants are built before main runs, so an exception from the parser here would end the
// program before any test reports.
const Bytes kNistIv = fromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kNistPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
const Bytes kNistCipher = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");

} // namespace

class TestCryptoHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hexToString()
    {
        // 0x00 and 0x0f show that leading zero digits are kept; 0xa0 and 0xff contain letters and
        // so show the case flag.
        const Bytes bytes {0x00, 0x0f, 0xa0, 0xff};
        QCOMPARE(hex::toString(bytes), std::string("000fa0ff"));
        QCOMPARE(hex::toString(bytes, false), std::string("000fa0ff"));
        QCOMPARE(hex::toString(bytes, true), std::string("000FA0FF"));
        QCOMPARE(hex::toString(Bytes {}, true), std::string());
    }

    void hexToByteArray_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Bytes>("bytes");
        QTest::newRow("empty") << "" << Bytes {};
        QTest::newRow("pairs") << "00fFa0" << Bytes {0x00, 0xff, 0xa0};
        // With an odd digit count the first digit forms a byte of its own: abc reads like 0abc and
        // gives 0a bc, not ab 0c.
        QTest::newRow("odd: first digit alone") << "abc" << Bytes {0x0a, 0xbc};
        QTest::newRow("single digit") << "7" << Bytes {0x07};
    }
    void hexToByteArray()
    {
        QFETCH(QString, text);
        QFETCH(Bytes, bytes);
        QCOMPARE(hex::toByteArray(text.toStdString()), bytes);
    }

    void hexToByteArrayThrows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("prefix") << "0x00";
        QTest::newRow("letter") << "0g";
        QTest::newRow("odd first") << "z00";
        QTest::newRow("space") << "00 ";
    }
    void hexToByteArrayThrows()
    {
        QFETCH(QString, text);
        try {
            (void)hex::toByteArray(text.toStdString());
            QFAIL("no exception");
        } catch (const std::invalid_argument &e) {
            // The exact message is checked too, so rewording it in the parser breaks this test.
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Invalid hex character"));
        }
    }

    void sha256_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QByteArray()
                               << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << QByteArray("abc")
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        // The 56 bytes plus one padding byte and the 8-byte length make 65, one more than a block
        // holds, so padding spills into a second block.
        QTest::newRow("two blocks") << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
                                    << "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
        QTest::newRow("zero bytes") << QByteArray(4, '\0')
                                    << "df3f619804a92fdb4057192dc43dd748ea778adc52bc498ce80524c014b81119";
    }
    void sha256()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, digest);
        // The explicit size keeps NUL bytes; built from the pointer alone, the "zero bytes" row
        // would become an empty string.
        const std::string text(input.constData(), static_cast<std::size_t>(input.size()));
        const Bytes bytes(input.begin(), input.end());
        const Bytes expected = hex::toByteArray(digest.toStdString());
        QCOMPARE(SHA256::stringToBytesHash(text), expected);
        QCOMPARE(SHA256::bytesToBytesHash(bytes), expected);
        QCOMPARE(SHA256::dataToBytesHash(input.constData(), bytes.size()), expected);
        QCOMPARE(QString::fromStdString(SHA256::stringToHexHash(text)), digest);
        QCOMPARE(QString::fromStdString(SHA256::bytesToHexHash(bytes)), digest);
    }

    void aesKnownAnswer()
    {
        const Bytes cipher = AES256::encrypt(kNistIv, kNistKey, kNistPlain);
        // 32 bytes of input give two cipher blocks followed by 16 zero bytes. Decryption below is
        // given the cipher blocks without that tail.
        QCOMPARE(cipher.size(), std::size_t(48));
        QCOMPARE(Bytes(cipher.begin(), cipher.begin() + 32), kNistCipher);
        QCOMPARE(Bytes(cipher.begin() + 32, cipher.end()), Bytes(16, 0));
        QCOMPARE(AES256::decrypt(kNistIv, kNistKey, kNistCipher), kNistPlain);
    }

    void aesLengths_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("resultLength");
        // The expected size is (length / 16 + 1) * 16, so 5 gives 16 and 20 gives 32, while an
        // exact multiple such as 16 gains a whole extra block.
        QTest::newRow("empty") << 0 << 16;
        QTest::newRow("partial block") << 5 << 16;
        QTest::newRow("one block") << 16 << 32;
        QTest::newRow("one and a bit") << 20 << 32;
        QTest::newRow("two blocks") << 32 << 48;
    }
    void aesLengths()
    {
        QFETCH(int, length);
        QFETCH(int, resultLength);
        const Bytes key = randomBytes(32);
        const Bytes iv = randomBytes(16);
        const Bytes data = randomBytes(length);
        const Bytes cipher = AES256::encrypt(iv, key, data);
        QCOMPARE(cipher.size(), std::size_t(resultLength));
        if (length == 0) {
            QCOMPARE(cipher, Bytes(16, 0));
            return;
        }
        // A partial final block is encrypted as if padded with zero bytes.
        const std::size_t whole = (data.size() + 15) / 16 * 16;
        Bytes padded = data;
        padded.resize(whole, 0);
        const Bytes cipherBlocks(cipher.begin(), cipher.begin() + static_cast<long>(whole));
        // For length 20, whole is 32: decryption returns the data plus 12 zero bytes, and no tail
        // remains. For length 16, whole is 16 and the other 16 bytes must be zero. The padding is
        // not stripped, so the real length has to be known separately.
        QCOMPARE(AES256::decrypt(iv, key, cipherBlocks), padded);
        QCOMPARE(Bytes(cipher.begin() + static_cast<long>(whole), cipher.end()),
                 Bytes(cipher.size() - whole, 0));
    }

    void aesKeySizesAndIvs()
    {
        const Bytes iv = randomBytes(16);
        const Bytes data = randomBytes(32);
        for (const int size : {16, 24, 32}) {
            const Bytes key = randomBytes(size);
            const Bytes cipher = AES256::encrypt(iv, key, data);
            QCOMPARE(AES256::decrypt(iv, key, Bytes(cipher.begin(), cipher.begin() + 32)), data);
        }
        const Bytes key = randomBytes(32);
        const Bytes otherIv = randomBytes(16);
        QVERIFY(AES256::encrypt(iv, key, data) != AES256::encrypt(otherIv, key, data));
        // A 31-byte key must be refused with an exception, not padded or cut to a size that works.
        QVERIFY_EXCEPTION_THROWN((void)AES256::encrypt(iv, randomBytes(31), data), std::invalid_argument);
    }

    void base58_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << Bytes {0x00} << "1";
        QTest::newRow("zero one") << Bytes {0x00, 0x01} << "12";
        QTest::newRow("zero zero one") << Bytes {0x00, 0x00, 0x01} << "112";
        QTest::newRow("ten zeros") << Bytes(10, 0) << "1111111111";
        // 0x61 is 97, which is 1 * 58 + 39; digit 1 is written "2" and digit 39 is "g".
        QTest::newRow("a") << fromHex("61") << "2g";
        QTest::newRow("bbb") << fromHex("626262") << "a3gV";
        QTest::newRow("simply a long string")
            << fromHex("73696d706c792061206c6f6e6720737472696e67") << "2cFupjhnEsSn59qHXstmK2ffpLv2";
        QTest::newRow("address") << fromHex("00eb15231dfceb60925886b67d065299925915aeb172c06647")
                                 << "1NS17iag9jJgTHD1VXjvLCEnZuQ3rJDE9L";
        QTest::newRow("516b6fcd0f") << fromHex("516b6fcd0f") << "ABnLTmg";
        QTest::newRow("bf4f89001e670274dd") << fromHex("bf4f89001e670274dd") << "3SEo3LWLoPntC";
        QTest::newRow("ecac89cad93923c02321") << fromHex("ecac89cad93923c02321") << "EJDM8drfXA6uyA";
    }
    void base58()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(EncodeBase58(bytes)), text);
    }

    void base58RoundTripsThroughTheDecoder()
    {
        for (int length = 1; length <= 64; ++length) {
            Bytes bytes = randomBytes(length);
            if (length % 5 == 0) {
                bytes[0] = 0; // leading zero bytes become leading "1"s
            }
            Bytes decoded;
            QVERIFY(bitcoin::decode_base58(decoded, EncodeBase58(bytes)));
            QCOMPARE(decoded, bytes);
        }
    }
};

// Runs the slots without a GUI application. The .moc include after it is needed because a class
// with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCryptoHelpers)
#include "tst_cryptohelpers.moc"
