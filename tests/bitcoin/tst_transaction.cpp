/*
 * Checks the transaction format against three public Bitcoin transactions and against hand-made
 * bytes that must be refused. The public ones are parsed, serialised again and hashed, so a
 * misread field shows in the bytes or in the id; the block 170 payment is also assembled from
 * parts and must give the same result. Other tests cover the counts, cut or extended input, and
 * the sum of the outputs. Two of them pin what a failure leaves behind: the earlier transaction
 * and the earlier total.
 */
#include "bitcoin/base16.h"
#include "bitcoin/transaction.h"
#include "hexdata.h"

#include <QtTest>

using namespace bitcoin;

class TestTransaction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publicTransactionsRoundTripToTheirIds_data();
    void publicTransactionsRoundTripToTheirIds();
    void parsedFieldsOfBlock170();
    void builtTransactionSerialisesLikeBlock170();
    void emptyTransactionLayout();
    void countsAbove252UseThreeByteCompactSize();
    void refusesTruncatedOrTrailingData();
    void refusesMalformedCounts_data();
    void refusesMalformedCounts();
    void failedParseLeavesTransactionUnchanged();
    void totalOutputValueDetectsOverflow();
};

void TestTransaction::publicTransactionsRoundTripToTheirIds_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("id");

    QTest::newRow("block 170") << QByteArray(kBlock170Tx) << QByteArray(kBlock170TxId);
    QTest::newRow("block 9 coinbase") << QByteArray(kBlock9Coinbase) << QByteArray(kBlock9CoinbaseId);
    QTest::newRow("genesis coinbase") << QByteArray(kGenesisCoinbase) << QByteArray(kGenesisCoinbaseId);
}

void TestTransaction::publicTransactionsRoundTripToTheirIds()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, id);

    transaction tx;
    QVERIFY(tx.from_data(chunk(raw)));
    QCOMPARE(hexOf(tx.to_data()), raw);
    // raw is hex text, two characters for each byte.
    QCOMPARE(tx.serialized_size(), static_cast<size_t>(raw.size() / 2));
    // Bitcoin prints ids with the hash bytes reversed, so the comparison goes through encode_hash
    // and not hexOf.
    QCOMPARE(QByteArray::fromStdString(encode_hash(tx.hash())), id);
}

void TestTransaction::parsedFieldsOfBlock170()
{
    transaction tx;
    QVERIFY(tx.from_data(chunk(kBlock170Tx)));
    QCOMPARE(tx.version(), 1u);
    QCOMPARE(tx.locktime(), 0u);
    QCOMPARE(tx.inputs().size(), size_t {1});
    QCOMPARE(tx.outputs().size(), size_t {2});

    const input &in = tx.inputs().front();
    hash_digest funding {};
    QVERIFY(decode_hash(funding, kBlock9CoinbaseId));
    // The payment spends output 0 of the block 9 coinbase; decode_hash turns the printed id back
    // into the byte order used in the point.
    QCOMPARE(in.previous_output(), output_point(funding, 0));
    QCOMPARE(in.sequence(), input::final_sequence);
    const auto ops = in.script().operations();
    QCOMPARE(ops.size(), size_t {1});
    // A 70-byte DER signature (30 44 and 68 more bytes) plus one byte for the signature hash type,
    // 0x01.
    QCOMPARE(ops.front().data().size(), size_t {71});
    QCOMPARE(ops.front().data().back(), uint8_t {0x01});

    // Values are in satoshis: 10 and 40 bitcoins, together the 50 of the coinbase being spent.
    QCOMPARE(tx.outputs()[0].value(), uint64_t {1000000000});
    QCOMPARE(tx.outputs()[1].value(), uint64_t {4000000000});
    // One length byte, a 65-byte uncompressed public key and the checksig opcode.
    QCOMPARE(tx.outputs()[1].script().serialized_size(false), size_t {67});
}

void TestTransaction::builtTransactionSerialisesLikeBlock170()
{
    // The same transaction assembled from its parts, the way the sends build theirs.
    hash_digest funding {};
    QVERIFY(decode_hash(funding, kBlock9CoinbaseId));
    const data_chunk signature = chunk(
        "304402204e45e16932b8af514961a1d3a1a25fdf3f4f7732e9d624c6c61548ab5fb8cd410220181522ec8eca07de4860a4"
        "acdd12909d831cc56cbbac4622082221a8768d1d0901");
    // Builds an output script that pays to a public key directly, not to its hash: a push of the
    // key, then checksig.
    const auto payToKey = [](const char *keyHex) {
        return script(operation::list {operation(chunk(keyHex)), operation(opcode::checksig)});
    };

    transaction tx;
    tx.set_version(1);
    input in;
    in.set_previous_output(output_point(funding, 0));
    in.set_sequence(0xffffffff);
    in.set_script(script(operation::list {operation(signature)}));
    tx.inputs().push_back(in);
    tx.outputs().emplace_back(1000000000,
                              payToKey("04ae1a62fe09c5f51b13905f07f06b99a2f7159b2225f374cd378d71302fa28414e7"
                                       "aab37397f554a7df5f142c21c1b7303b8a0626f1baded5c72a704f7e6cd84c"));
    tx.outputs().emplace_back(4000000000,
                              payToKey("0411db93e1dcdb8a016b49840f8c53bc1eb68a382e97b1482ecad7b148a6909a5cb2"
                                       "e0eaddfb84ccf9744464f82e160bfa9b8b64f9d4c03f999b8643f656b412a3"));

    QCOMPARE(hexOf(tx.to_data()), QByteArray(kBlock170Tx));
    QCOMPARE(QByteArray::fromStdString(encode_hash(tx.hash())), QByteArray(kBlock170TxId));
}

void TestTransaction::emptyTransactionLayout()
{
    // Version 1, no inputs, no outputs, lock time 0.
    const transaction tx;
    // Ten bytes: four for the version in little-endian order, one for each of the two counts, four
    // for the lock time.
    QCOMPARE(hexOf(tx.to_data()), QByteArray("01000000000000000000"));
}

void TestTransaction::countsAbove252UseThreeByteCompactSize()
{
    transaction tx;
    // 253 is the smallest count that no longer fits one byte. Giving output i the value i lets the
    // check on output 252 notice a lost or shifted entry.
    for (uint64_t i = 0; i < 253; ++i)
        tx.outputs().emplace_back(i, script());
    const data_chunk raw = tx.to_data();
    // version, one-byte input count, then the output count as fd fd 00.
    QCOMPARE(hexOf(data_chunk(raw.begin() + 4, raw.begin() + 8)), QByteArray("00fdfd00"));
    QCOMPARE(raw.size(), tx.serialized_size());

    transaction parsed;
    QVERIFY(parsed.from_data(raw));
    QCOMPARE(parsed.outputs().size(), size_t {253});
    QCOMPARE(parsed.outputs()[252].value(), uint64_t {252});
    QCOMPARE(parsed.to_data(), raw);
}

void TestTransaction::refusesTruncatedOrTrailingData()
{
    const data_chunk raw = chunk(kBlock170Tx);
    transaction tx;
    // Each proper prefix must fail, the empty one included. The size is passed as the message, so
    // a failure names the length that was wrongly accepted.
    for (size_t size = 0; size < raw.size(); ++size)
        QVERIFY2(!tx.from_data(data_chunk(raw.begin(), raw.begin() + static_cast<long>(size))),
                 qPrintable(QString::number(size)));
    data_chunk longer = raw;
    // A complete transaction with one more byte is refused too: the parse has to end exactly where
    // the data ends.
    longer.push_back(0x00);
    QVERIFY(!tx.from_data(longer));
}

void TestTransaction::refusesMalformedCounts_data()
{
    QTest::addColumn<QByteArray>("raw");

    // Counts that the remaining bytes cannot hold are refused before anything is reserved.
    QTest::newRow("input count 2^32-1") << QByteArray("01000000feffffffff00000000");
    QTest::newRow("input count 2^64-1") << QByteArray("01000000ffffffffffffffffff");
    QTest::newRow("output count 0xfd with no outputs") << QByteArray("0100000000fdfd0000000000");
    QTest::newRow("output count in a longer form") << QByteArray("0100000000fd00000000000000");
    // One output with value 0, whose script length 4c asks for 76 bytes when four are left.
    QTest::newRow("script length beyond the end") << QByteArray("01000000000100000000000000004c00000000");
    QTest::newRow("script length in a longer form")
        << QByteArray("0100000000010000000000000000fd0000000000000000");
}

void TestTransaction::refusesMalformedCounts()
{
    QFETCH(QByteArray, raw);

    transaction tx;
    QVERIFY(!tx.from_data(chunk(raw)));
}

void TestTransaction::failedParseLeavesTransactionUnchanged()
{
    transaction tx;
    QVERIFY(tx.from_data(chunk(kBlock170Tx)));
    data_chunk broken = chunk(kBlock9Coinbase);
    // Dropping the last byte makes the parse fail in the lock time, after the inputs and outputs
    // have been read. A parser that wrote into tx as it went would leave parts of the new
    // transaction in the old one.
    broken.pop_back();
    QVERIFY(!tx.from_data(broken));
    QCOMPARE(hexOf(tx.to_data()), QByteArray(kBlock170Tx));
}

void TestTransaction::totalOutputValueDetectsOverflow()
{
    transaction tx;
    tx.outputs().emplace_back(5, script());
    tx.outputs().emplace_back(7, script());
    uint64_t total = 0;
    QVERIFY(tx.total_output_value(total));
    QCOMPARE(total, uint64_t {12});
    // This value is 2^64 - 11. Added to 12 it gives 2^64 + 1, which would wrap to 1. The call must
    // return false and leave total at 12.
    tx.outputs().emplace_back(0xfffffffffffffff5, script());
    QVERIFY(!tx.total_output_value(total));
    QCOMPARE(total, uint64_t {12});
}

QTEST_APPLESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
