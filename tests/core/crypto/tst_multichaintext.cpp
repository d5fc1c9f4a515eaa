/*
 * Pins down how MultichainText turns a payload into text and back: version bytes are spread
 * through the payload, a checksum that depends on a separate checksum value is appended, and the
 * result is written in Base58. A published address fixes the exact output, while the other tests
 * cover the byte positions, round trips over several lengths, and input that Decode must refuse.
 * The refusal rows are built by taking valid data apart and changing one thing.
 */
#include "bitcoin/base58.h"
#include "common/hex.h"
#include "core/crypto/base58.h"
#include "core/crypto/multichaintext.h"

#include <QTest>

using vlywallet::HexToBytes;
using vlywallet::MultichainText;
using vlywallet::secure_bytes_t;
using vlywallet::secure_string_t;

Q_DECLARE_METATYPE(secure_bytes_t)

namespace {

// MultiChain's published address example: its parameters and the key hash of its key.
const char kExampleVersion[] = "00AFEA21";
const char kExampleChecksumValue[] = "953ABC69";
const char kExampleKeyHash[] = "ec00b99365a09b6e26c732378cd0c6257f7012bc";
const char kExampleAddress[] = "1Yu2BuptuZSiBWfr2Qy4aic6qEVnwPWrdkHPEc";

// Gives neighbouring bytes different values, so a lost or swapped byte shows up in a comparison.
// The cast wraps past 0xff: index 14 gives 0xff and index 15 gives 0x10. No value repeats within
// the lengths used here.
secure_bytes_t counting(std::size_t length)
{
    secure_bytes_t bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(0x11 * (i + 1));
    }
    return bytes;
}

} // namespace

class TestMultichainText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void publishedExample()
    {
        const secure_bytes_t keyHash = HexToBytes(kExampleKeyHash);
        const secure_bytes_t version = HexToBytes(kExampleVersion);
        const secure_bytes_t checksumValue = HexToBytes(kExampleChecksumValue);
        QCOMPARE(QString::fromStdString(MultichainText::Encode(keyHash, version, checksumValue)),
                 QString::fromLatin1(kExampleAddress));
        secure_bytes_t payload;
        QVERIFY(MultichainText::Decode(payload, kExampleAddress, version, checksumValue));
        QCOMPARE(payload, keyHash);
    }

    void spreadingPositions()
    {
        const secure_bytes_t version {0xa1, 0xa2, 0xa3, 0xa4};
        for (const std::size_t length : {20u, 33u}) {
            // An all-zero payload makes the nonzero version bytes stand out at their positions.
            const secure_bytes_t payload(length, 0x00);
            const secure_bytes_t extended = MultichainText::SpreadVersionBytes(payload, version);
            QCOMPARE(extended.size(), length + 4);
            const std::size_t step = length / 4 + 1;
            for (std::size_t i = 0; i < extended.size(); ++i) {
                // For length 20 the step is 6 and the version bytes sit at 0, 6, 12 and 18. For
                // length 33 the step is 9 and they sit at 0, 9, 18 and 27; index 36 is also a
                // multiple of 9, so without the limit of 4 it would read past the end of version.
                const bool versionSlot = i % step == 0 && i / step < 4;
                QCOMPARE(extended[i], versionSlot ? version[i / step] : uint8_t(0));
            }
        }
    }

    // Address payloads, key payloads with and without the compressed-key flag, and lengths that
    // do not divide by 4 (the last version byte takes the rest).
    void roundTrips_data()
    {
        QTest::addColumn<int>("length");
        for (const int length : {1, 4, 7, 20, 21, 32, 33}) {
            QTest::newRow(qPrintable(QString::number(length))) << length;
        }
    }
    void roundTrips()
    {
        QFETCH(int, length);
        const secure_bytes_t payload = counting(static_cast<std::size_t>(length));
        const secure_bytes_t version = HexToBytes(kExampleVersion);
        const secure_bytes_t checksumValue = HexToBytes(kExampleChecksumValue);
        const secure_string_t text = MultichainText::Encode(payload, version, checksumValue);
        QCOMPARE(text,
                 MultichainText::EncodeWithChecksum(MultichainText::SpreadVersionBytes(payload, version),
                                                    checksumValue));
        // Starts non-empty to show that Decode replaces the old contents instead of appending to
        // them.
        secure_bytes_t decoded {0x55};
        QVERIFY(MultichainText::Decode(decoded, text, version, checksumValue));
        QCOMPARE(decoded, payload);
    }

    void decodeRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<secure_bytes_t>("version");
        const secure_bytes_t version = HexToBytes(kExampleVersion);
        const secure_bytes_t checksumValue = HexToBytes(kExampleChecksumValue);
        const secure_bytes_t payload = counting(20);

        secure_bytes_t decoded;
        QVERIFY(bitcoin::decode_base58(decoded, kExampleAddress));
        secure_bytes_t badChecksum = decoded;
        badChecksum.back() ^= 0x01;
        QTest::newRow("checksum damaged") << QString::fromStdString(EncodeBase58(badChecksum)) << version;
        // Drops the 4 checksum bytes and leaves the 24 extended bytes. With a 20-byte payload the
        // step is 6, so index 6 holds the second version byte. The checksum is then recomputed,
        // which leaves the version comparison as the reason to refuse.
        secure_bytes_t otherVersion(decoded.begin(), decoded.end() - 4);
        otherVersion[6] ^= 0x01;
        QTest::newRow("second version byte, checksum made to fit")
            << QString::fromStdString(MultichainText::EncodeWithChecksum(otherVersion, checksumValue))
            << version;
        QTest::newRow("another checksum value")
            << QString::fromStdString(MultichainText::Encode(payload, version, {0x01, 0x02, 0x03, 0x04}))
            << version;
        // The example address with its last character replaced by 0, a digit that the Base58
        // alphabet leaves out.
        QTest::newRow("not Base58") << "1Yu2BuptuZSiBWfr2Qy4aic6qEVnwPWrdkHPE0" << version;
        // Seven bytes cannot hold 4 version bytes and 4 checksum bytes, even with an empty
        // payload.
        QTest::newRow("shorter than version and checksum")
            << QString::fromStdString(EncodeBase58(secure_bytes_t(7, 0x42))) << version;
        QTest::newRow("empty") << QString() << version;
        QTest::newRow("no version bytes") << QString::fromLatin1(kExampleAddress) << secure_bytes_t {};
    }
    void decodeRefuses()
    {
        QFETCH(QString, text);
        QFETCH(secure_bytes_t, version);
        // Starts with stale bytes because a refused Decode must also clear the output, not just
        // return false.
        secure_bytes_t payload {0x55, 0x66};
        QVERIFY(
            !MultichainText::Decode(payload, text.toStdString(), version, HexToBytes(kExampleChecksumValue)));
        QVERIFY(payload.empty());
    }
};

QTEST_GUILESS_MAIN(TestMultichainText)
#include "tst_multichaintext.moc"
