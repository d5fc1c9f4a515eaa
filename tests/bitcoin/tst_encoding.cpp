/*
 * Checks the hash functions and the hex, hash-text and base58 codecs against known answers, round
 * trips and malformed input. The tables in the `_data` slots drive the slots they are named after,
 * and `chunk` and `hexOf` turn bytes into readable hex for comparison. Decoders are handed outputs
 * that already hold something, so that leftovers from before the call show up as failures.
 */
#include "bitcoin/base16.h"
#include "bitcoin/base58.h"
#include "bitcoin/hash.h"
#include "hexdata.h"

#include <QtTest>

using namespace bitcoin;

class TestEncoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hashesMatchPublishedDigests();
    void base16RoundTripsAndRefusesBadText_data();
    void base16RoundTripsAndRefusesBadText();
    void decodeHashReversesAndNeeds64Digits_data();
    void decodeHashReversesAndNeeds64Digits();
    void base58KnownAnswers_data();
    void base58KnownAnswers();
    void base58RoundTripsRandomBytes();
    void base58RefusesCharactersOutsideAlphabet_data();
    void base58RefusesCharactersOutsideAlphabet();
};

void TestEncoding::hashesMatchPublishedDigests()
{
    const data_chunk abc {'a', 'b', 'c'};
    QCOMPARE(hexOf(sha256_hash(abc)),
             QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // bitcoin_hash is SHA-256 applied twice. The digest is compared in the order the bytes are
    // stored, without the reversal used for transaction ids.
    QCOMPARE(hexOf(bitcoin_hash(abc)),
             QByteArray("4f8b42c22dd3729b519ba6f68d2da7cc5b2d606d05daed5ad5128cc03e6c6358"));
    // The braces pass an empty input. The short hash on the next line is RIPEMD-160 of the SHA-256
    // digest, so it differs even for the same empty input.
    QCOMPARE(hexOf(ripemd160_hash({})), QByteArray("9c1185a5c5e9fc54612808977ee8f548b2258d31"));
    QCOMPARE(hexOf(bitcoin_short_hash({})), QByteArray("b472a266d0bd89c13706a4132ccfb16f7c3b9fcb"));

    // The key hash of the compressed public key of private key 1.
    QCOMPARE(hexOf(bitcoin_short_hash(
                 chunk("0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"))),
             QByteArray("751e76e8199196d454941c45d1b3a323f1433bd6"));
}

void TestEncoding::base16RoundTripsAndRefusesBadText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("lowercase");

    QTest::newRow("empty") << QByteArray("") << true << QByteArray("");
    QTest::newRow("lower") << QByteArray("00ff7a") << true << QByteArray("00ff7a");
    QTest::newRow("upper") << QByteArray("00FF7A") << true << QByteArray("00ff7a");
    QTest::newRow("odd length") << QByteArray("abc") << false << QByteArray();
    QTest::newRow("non-hex letter") << QByteArray("0g") << false << QByteArray();
    QTest::newRow("space") << QByteArray("00 ff") << false << QByteArray();
    QTest::newRow("prefix 0x") << QByteArray("0x00") << false << QByteArray();
}

void TestEncoding::base16RoundTripsAndRefusesBadText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QByteArray, lowercase);

    // The old bytes must be gone in both outcomes: replaced on success, cleared on failure. Even
    // the valid empty text has to clear them.
    data_chunk bytes {1, 2, 3};
    QCOMPARE(decode_base16(bytes, text.toStdString()), valid);
    if (valid)
        QCOMPARE(hexOf(bytes), lowercase);
    else
        QVERIFY(bytes.empty());
}

void TestEncoding::decodeHashReversesAndNeeds64Digits_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");

    const QByteArray id(kBlock170TxId);
    QTest::newRow("transaction id") << id << true;
    QTest::newRow("uppercase id") << id.toUpper() << true;
    QTest::newRow("63 digits") << id.left(63) << false;
    // 66 digits are well-formed hex for 33 bytes, so this row can fail only on the length.
    QTest::newRow("66 digits") << id + "00" << false;
    // `id` is const, so a copy is made for `replace` to change.
    QTest::newRow("non-hex digit") << QByteArray(id).replace(10, 1, "z") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestEncoding::decodeHashReversesAndNeeds64Digits()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);

    hash_digest hash {};
    // A filler other than zero shows that a failed decode sets the whole hash to zero.
    hash.fill(0xee);
    QCOMPARE(decode_hash(hash, text.toStdString()), valid);
    if (!valid) {
        QCOMPARE(hash, hash_digest {});
        return;
    }
    // Internal order: the last digit pair of the text is the first byte.
    QCOMPARE(hash.front(), uint8_t {0x16});
    QCOMPARE(hash.back(), uint8_t {0xf4});
    // Encoding reverses the bytes again and writes lowercase, so the uppercase row has to be
    // lowered before it is compared.
    QCOMPARE(QByteArray::fromStdString(encode_hash(hash)), text.toLower());
}

void TestEncoding::base58KnownAnswers_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("one zero") << QByteArray("00") << QByteArray("1");
    QTest::newRow("two zeros") << QByteArray("0000") << QByteArray("11");
    // Each leading zero byte becomes one 1, and the remaining number follows in base 58. Here the
    // value 1 is the second symbol, 2.
    QTest::newRow("zero then one") << QByteArray("0001") << QByteArray("12");
    // 0x61 is 97 = 1 * 58 + 39, and the symbols at positions 1 and 39 are 2 and g.
    QTest::newRow("0x61") << QByteArray("61") << QByteArray("2g");
    QTest::newRow("0xff") << QByteArray("ff") << QByteArray("5Q");
    QTest::newRow("Hello World!") << QByteArray("48656c6c6f20576f726c6421")
                                  << QByteArray("2NEpo7TZRRrLZSi2U");
    // The 25 bytes are a version, a 20-byte key hash and a 4-byte checksum. The codec treats them
    // as plain data, and the zero version gives the leading 1.
    QTest::newRow("address") << QByteArray("00eb15231dfceb60925886b67d065299925915aeb172c06647")
                             << QByteArray("1NS17iag9jJgTHD1VXjvLCEnZuQ3rJDE9L");
}

void TestEncoding::base58KnownAnswers()
{
    QFETCH(QByteArray, hex);
    QFETCH(QByteArray, text);

    QCOMPARE(QByteArray::fromStdString(encode_base58(chunk(hex))), text);
    data_chunk decoded {9};
    QVERIFY(decode_base58(decoded, text.toStdString()));
    QCOMPARE(hexOf(decoded), hex);
}

void TestEncoding::base58RoundTripsRandomBytes()
{
    // Leading zero bytes are where encoders usually go wrong, so most samples start with some.
    QRandomGenerator random(58);
    // The fixed seed repeats the same samples on each run. Lengths go from 0 to 59, so empty input
    // can occur too.
    for (int round = 0; round < 500; ++round) {
        data_chunk bytes(static_cast<size_t>(random.bounded(0, 60)));
        for (auto &b : bytes)
            b = static_cast<uint8_t>(random.bounded(0, 256));
        const int zeros = random.bounded(0, 4);
        // Up to three leading bytes are overwritten after the random fill; the size check covers
        // samples shorter than the chosen count.
        for (int i = 0; i < zeros && i < static_cast<int>(bytes.size()); ++i)
            bytes[static_cast<size_t>(i)] = 0;

        data_chunk decoded;
        QVERIFY(decode_base58(decoded, encode_base58(bytes)));
        QCOMPARE(hexOf(decoded), hexOf(bytes));
    }
}

void TestEncoding::base58RefusesCharactersOutsideAlphabet_data()
{
    QTest::addColumn<QByteArray>("text");

    // 0, O, I and l are left out of the alphabet because they look alike.
    QTest::newRow("zero") << QByteArray("1NS17iag0jJg");
    QTest::newRow("capital O") << QByteArray("O");
    QTest::newRow("capital I") << QByteArray("2NEpIo");
    QTest::newRow("small l") << QByteArray("l1");
    QTest::newRow("plus") << QByteArray("2NEpo+");
    QTest::newRow("leading space") << QByteArray(" 2NEpo");
    QTest::newRow("trailing newline") << QByteArray("2NEpo\n");
    // These bytes are negative where char is signed, so a lookup indexed by plain char would reach
    // outside its table.
    QTest::newRow("byte above 0x7f") << QByteArray("2NE\xc3\xa9");
    // The explicit length keeps the NUL and the E after it. A search with strchr would match the
    // NUL as the end of the alphabet string.
    QTest::newRow("embedded NUL") << QByteArray("2N\0E", 4);
}

void TestEncoding::base58RefusesCharactersOutsideAlphabet()
{
    QFETCH(QByteArray, text);

    // Failure has to empty the output, not just leave it without new bytes.
    data_chunk decoded {1, 2};
    QVERIFY(!decode_base58(decoded, text.toStdString()));
    QVERIFY(decoded.empty());
}

QTEST_APPLESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
