/*
 * Checks the byte encodings that Bitcoin scripts rest on, from the length prefix up to whole
 * scripts. Compact sizes come first, then single push operations, then scripts built from
 * operation lists or parsed from raw bytes. Expected values are mostly literal hex, so a writer
 * and a reader that share the same mistake still fail. Parsing and judging are separate answers:
 * from_data can return true for bytes whose script then reports is_valid() as false. A slot ending
 * in _data supplies rows, and Qt Test runs the slot of the same name once per row.
 */
#include "bitcoin/bytereader.h"
#include "bitcoin/compactsize.h"
#include "bitcoin/operation.h"
#include "bitcoin/script.h"
#include "hexdata.h"

#include <QtTest>

#include <cstdint>

using namespace bitcoin;

// Test columns travel through Qt's meta-type system, so the type used in addColumn and QFETCH has
// to be declared to it.
Q_DECLARE_METATYPE(uint64_t)

namespace {

data_chunk filled(size_t size, uint8_t value)
{
    return data_chunk(size, value);
}

} // namespace

class TestScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compactSizeBoundaries_data();
    void compactSizeBoundaries();
    void compactSizeRefusesLongerFormsAndTruncation_data();
    void compactSizeRefusesLongerFormsAndTruncation();
    void pushUsesShortestEncoding_data();
    void pushUsesShortestEncoding();
    void nominalPushKeepsLengthPrefix();
    void pushOver65535BytesIsInvalid();
    void payKeyHashPattern();
    void scriptFromDataKeepsBytesAndJudgesThem();
    void scriptSizeLimit();
};

void TestScript::compactSizeBoundaries_data()
{
    QTest::addColumn<uint64_t>("value");
    QTest::addColumn<QByteArray>("hex");

    QTest::newRow("0") << uint64_t {0} << QByteArray("00");
    QTest::newRow("0xfc") << uint64_t {0xfc} << QByteArray("fc");
    // 0xfc is the last value held in a single byte. From 0xfd on, a marker announces a
    // little-endian integer: fd for two bytes, fe for four, ff for eight. Here the first fd is the
    // marker and fd 00 is the value.
    QTest::newRow("0xfd") << uint64_t {0xfd} << QByteArray("fdfd00");
    QTest::newRow("0xffff") << uint64_t {0xffff} << QByteArray("fdffff");
    QTest::newRow("0x10000") << uint64_t {0x10000} << QByteArray("fe00000100");
    QTest::newRow("0xffffffff") << uint64_t {0xffffffff} << QByteArray("feffffffff");
    QTest::newRow("0x100000000") << uint64_t {0x100000000} << QByteArray("ff0000000001000000");
    QTest::newRow("largest") << uint64_t {0xffffffffffffffff} << QByteArray("ffffffffffffffffff");
}

void TestScript::compactSizeBoundaries()
{
    QFETCH(uint64_t, value);
    QFETCH(QByteArray, hex);

    data_chunk written;
    write_compact_size(written, value);
    QCOMPARE(hexOf(written), hex);
    // The length is computed without writing, so it has to agree with the writer in each form: 1,
    // 3, 5 or 9 bytes.
    QCOMPARE(compact_size_length(value), written.size());

    byte_reader reader(written);
    uint64_t read = 0;
    QVERIFY(reader.read_compact_size(read));
    QCOMPARE(read, value);
    // The reader must consume exactly what was written; a leftover byte would shift the field that
    // follows in a larger structure.
    QVERIFY(reader.is_exhausted());
}

void TestScript::compactSizeRefusesLongerFormsAndTruncation_data()
{
    QTest::addColumn<QByteArray>("hex");

    // The value in each of these three rows fits the next smaller form, so the longer one is
    // refused. Accepting fd fc 00 for 0xfc would give one number two encodings.
    QTest::newRow("0xfc in three bytes") << QByteArray("fdfc00");
    QTest::newRow("0xffff in five bytes") << QByteArray("feffff0000");
    QTest::newRow("0xffffffff in nine bytes") << QByteArray("ffffffffff00000000");
    QTest::newRow("empty") << QByteArray("");
    // The marker fd asks for two bytes and one follows; in the next row ff asks for eight and
    // seven follow.
    QTest::newRow("two-byte form cut short") << QByteArray("fd01");
    QTest::newRow("eight-byte form cut short") << QByteArray("ff00000000010000");
}

void TestScript::compactSizeRefusesLongerFormsAndTruncation()
{
    QFETCH(QByteArray, hex);

    const data_chunk bytes = chunk(hex);
    byte_reader reader(bytes);
    uint64_t read = 0;
    QVERIFY(!reader.read_compact_size(read));
}

void TestScript::pushUsesShortestEncoding_data()
{
    QTest::addColumn<QByteArray>("datum");
    // Holds the bytes that come before the datum, or the whole encoding where an opcode stands for
    // the value.
    QTest::addColumn<QByteArray>("header");

    QTest::newRow("empty") << QByteArray() << QByteArray("00");
    // A zero byte is not the empty push: opcode 00 pushes no bytes, so this datum is written as 01
    // 00.
    QTest::newRow("byte 0") << QByteArray(1, '\x00') << QByteArray("01");
    for (int value = 1; value <= 16; ++value)
        QTest::addRow("byte %d", value) << QByteArray(1, static_cast<char>(value))
                                        << hexOf(data_chunk {static_cast<uint8_t>(0x50 + value)});
    QTest::newRow("byte 17") << QByteArray(1, '\x11') << QByteArray("01");
    QTest::newRow("byte 0x80") << QByteArray(1, '\x80') << QByteArray("01");
    // In script numbers the top bit is the sign, so 0x81 is -1 and has its own opcode, 4f. 0x80
    // would be negative zero, has no opcode and keeps its length prefix.
    QTest::newRow("byte 0x81") << QByteArray(1, '\x81') << QByteArray("4f");
    QTest::newRow("byte 0xff") << QByteArray(1, '\xff') << QByteArray("01");
    QTest::newRow("two bytes 01 01") << QByteArray(2, '\x01') << QByteArray("02");
    // Up to 75 the length is itself the opcode. 76 would be 4c, which already means "one length
    // byte follows", so the header becomes 4c 4c. From 256 on, 4d takes two little-endian length
    // bytes, 00 01 for 256.
    QTest::newRow("75 bytes") << QByteArray(75, 'a') << QByteArray("4b");
    QTest::newRow("76 bytes") << QByteArray(76, 'a') << QByteArray("4c4c");
    QTest::newRow("255 bytes") << QByteArray(255, 'a') << QByteArray("4cff");
    QTest::newRow("256 bytes") << QByteArray(256, 'a') << QByteArray("4d0001");
    QTest::newRow("65535 bytes") << QByteArray(65535, 'a') << QByteArray("4dffff");
}

void TestScript::pushUsesShortestEncoding()
{
    QFETCH(QByteArray, datum);
    QFETCH(QByteArray, header);

    const data_chunk data(datum.begin(), datum.end());
    const operation op(data);
    QVERIFY(op.is_valid());
    QVERIFY(op.is_push());

    data_chunk written;
    op.to_data(written);
    QCOMPARE(written.size(), op.serialized_size());
    // The number opcodes carry the value in the opcode itself; every other form is header + datum.
    data_chunk expected = chunk(header);
    // 51 for the value 1 is complete, while 01 or 4b is a length and needs the datum behind it.
    // For the empty datum the insert adds nothing and 00 stands alone.
    const bool numberForm = expected.size() == 1 && (expected[0] == 0x4f || expected[0] >= 0x51);
    if (!numberForm)
        expected.insert(expected.end(), data.begin(), data.end());
    QCOMPARE(written, expected);

    // Read back through a script: one operation, and the same bytes.
    const script s(operation::list {op});
    const auto ops = s.operations();
    QCOMPARE(ops.size(), size_t {1});
    QVERIFY(ops.front().is_valid());
    QCOMPARE(ops.front().code(), op.code());
    QCOMPARE(s.to_data(false), written);
    // The largest push is valid, but with its header it is more than a script may hold.
    QCOMPARE(s.is_valid(), written.size() <= script::max_script_size);
}

void TestScript::nominalPushKeepsLengthPrefix()
{
    data_chunk written;
    // With false as the second argument the number opcodes are not used: 5 becomes 01 05 instead
    // of 55, and 0x81 becomes 01 81 instead of 4f. An empty datum is 00 in both modes.
    operation(data_chunk {0x05}, false).to_data(written);
    QCOMPARE(hexOf(written), QByteArray("0105"));
    written.clear();
    operation(data_chunk {}, false).to_data(written);
    QCOMPARE(hexOf(written), QByteArray("00"));
    written.clear();
    operation(data_chunk {0x81}, false).to_data(written);
    QCOMPARE(hexOf(written), QByteArray("0181"));
}

void TestScript::pushOver65535BytesIsInvalid()
{
    const operation tooLong(filled(65536, 0x61));
    QVERIFY(!tooLong.is_valid());
    // One invalid operation makes the whole script invalid, although the dup before it is fine.
    const script s(operation::list {operation(opcode::dup), tooLong});
    QVERIFY(!s.is_valid());

    // Read from bytes: a four-byte length of 65536 is refused, one of 65535 is a valid push.
    data_chunk raw = chunk("4e00000100");
    // The four length bytes are little-endian: 00 00 01 00 is 65536.
    raw.resize(raw.size() + 65536, 0x61);
    script parsed;
    QVERIFY(parsed.from_data(raw, false));
    QVERIFY(!parsed.is_valid());
    QVERIFY(!parsed.operations().front().is_valid());
    QCOMPARE(parsed.to_data(false), raw);

    data_chunk fits = chunk("4effff0000");
    fits.resize(fits.size() + 65535, 0x61);
    // The 4e form is accepted here although 4d would be shorter, so reading does not insist on the
    // shortest encoding. Only the operation is judged: with its header the script has 65540 bytes,
    // more than the limit.
    QVERIFY(parsed.from_data(fits, false));
    QVERIFY(parsed.operations().front().is_valid());
    QCOMPARE(parsed.operations().front().data().size(), size_t {65535});

    // Opcodes that need data cannot stand alone.
    QVERIFY(!operation(opcode::push_size_20).is_valid());
    QVERIFY(!operation(opcode::push_one_size).is_valid());
    // Opcode 0 needs no data, because it pushes zero bytes.
    QVERIFY(operation(opcode::push_size_0).is_valid());
}

void TestScript::payKeyHashPattern()
{
    // Bytes counting up from 1 make a reversed or shifted hash show in the hex.
    const short_hash hash = [] {
        short_hash h {};
        for (size_t i = 0; i < h.size(); ++i)
            h[i] = static_cast<uint8_t>(i + 1);
        return h;
    }();
    const auto ops = script::to_pay_key_hash_pattern(hash);
    QVERIFY(script::is_pay_key_hash_pattern(ops));
    const script s(ops);
    QCOMPARE(hexOf(s.to_data(false)), QByteArray("76a914") + hexOf(hash) + QByteArray("88ac"));
    // The prefix 19 is the script length 25: three bytes 76 a9 14, the 20-byte hash, then 88 ac.
    // With the prefix itself that makes 26.
    QCOMPARE(hexOf(s.to_data(true)), QByteArray("1976a914") + hexOf(hash) + QByteArray("88ac"));
    QCOMPARE(s.serialized_size(true), size_t {26});

    // The same pattern followed by a payload push and DROP is no longer plain pay-to-key-hash.
    auto asset = ops;
    asset.emplace_back(data_chunk {'s', 'p', 'k', 'q'});
    asset.emplace_back(opcode::drop);
    QVERIFY(!script::is_pay_key_hash_pattern(asset));
    QCOMPARE(hexOf(script(asset).to_data(false)),
             QByteArray("76a914") + hexOf(hash) + QByteArray("88ac04") + QByteArray("73706b71")
                 + QByteArray("75"));
}

void TestScript::scriptFromDataKeepsBytesAndJudgesThem()
{
    script s;
    // A push that claims more bytes than follow: kept as read, reported as invalid.
    const data_chunk truncated = chunk("76a91401020304");
    // 76 and a9 are one operation each; 14 asks for 20 bytes and finds four, which makes the third
    // and invalid one.
    QVERIFY(s.from_data(truncated, false));
    QCOMPARE(s.to_data(false), truncated);
    QVERIFY(!s.is_valid());
    const auto ops = s.operations();
    QCOMPARE(ops.size(), size_t {3});
    QVERIFY(!ops.back().is_valid());

    // A pushdata form whose length bytes are missing.
    QVERIFY(s.from_data(chunk("4d01"), false));
    QVERIFY(!s.is_valid());

    // With a prefix the count must match the rest exactly.
    QVERIFY(s.from_data(chunk("0376a988"), true));
    QCOMPARE(hexOf(s.to_data(false)), QByteArray("76a988"));
    QVERIFY(s.is_valid());
    // Three bytes follow the prefix, so a count of 4 is too many and 2 too few. The script must
    // still hold its earlier bytes after both refusals.
    QVERIFY(!s.from_data(chunk("0476a988"), true));
    QVERIFY(!s.from_data(chunk("0276a988"), true));
    QCOMPARE(hexOf(s.to_data(false)), QByteArray("76a988"));

    // Any byte is an operation of its own when it is not a push.
    QVERIFY(s.from_data(chunk("ffba"), false));
    QCOMPARE(s.operations().size(), size_t {2});
    QVERIFY(s.is_valid());
}

void TestScript::scriptSizeLimit()
{
    // 65535 bytes of script is the most allowed; one byte more is oversized.
    const data_chunk push(65531, 0x61);
    const script largest(operation::list {operation(push)}); // 0x4d, 2 length bytes, data
    QCOMPARE(largest.serialized_size(false), size_t {65534});
    const script atLimit(operation::list {operation(push), operation(opcode::drop)});
    QCOMPARE(atLimit.serialized_size(false), size_t {65535});
    QVERIFY(!atLimit.is_oversized());
    QVERIFY(atLimit.is_valid());
    const script over(operation::list {operation(push), operation(opcode::drop), operation(opcode::nop)});
    QCOMPARE(over.serialized_size(false), size_t {65536});
    QVERIFY(over.is_oversized());
    QVERIFY(!over.is_valid());
}

// Runs the slots without creating an application object. The moc include below is needed because a
// class with Q_OBJECT is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestScript)
#include "tst_script.moc"
