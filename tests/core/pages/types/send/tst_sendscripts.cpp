// The destination address both sends decode: only an address of this chain, as the key
// generator writes it, gives a key hash; a mistyped one never does.

#include "bitcoin/base58.h"
#include "common/hex.h"
#include "core/keygenerator.h"
#include "core/pages/types/send/sendscripts.h"
#include "fixtures/send/sendtestchain.h"

#include <QStringList>
#include <QTest>

using vlywallet::HexToBytes;
using vlywallet::KeyGenerator;
using vlywallet::SendScripts;
using vlywallet::testing::SendTestChain;

namespace {

const QString kBase58 = QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");

/// The wallet's own address and key hash for a key of 32 bytes given as hex.
std::pair<QString, QByteArray> walletAddressOf(const char *keyHex)
{
    // Loads the key into the shared generator. If it is refused, the empty pair makes the callers'
    // size checks fail.
    if (!KeyGenerator::Instance().InitPrivateKey(HexToBytes(keyHex)))
        return {};
    const auto hash = KeyGenerator::Instance().EncodeAddressBitcoinLike();
    return {QString::fromStdString(KeyGenerator::Instance().GetAddress()),
            QByteArray(reinterpret_cast<const char *>(hash.data()), int(hash.size()))};
}

QByteArray hashOf(const bitcoin::short_hash &hash)
{
    return QByteArray(reinterpret_cast<const char *>(hash.data()), int(hash.size()));
}

/// Every text one slip of a finger away from `text`: a character replaced, left out, put in, or
/// swapped with its neighbour.
QStringList typosOf(const QString &text)
{
    QStringList typos;
    // Runs one step past the last character so that a character can also be put in at the end. The
    // other slips need a character at `at`, hence their guards.
    for (int at = 0; at <= text.size(); ++at) {
        for (const QChar c : kBase58) {
            if (at < text.size() && c != text[at])
                typos << QString(text).replace(at, 1, c);
            typos << QString(text).insert(at, c);
        }
        if (at < text.size())
            typos << QString(text).remove(at, 1);
        // Swapping two equal neighbours would give the text itself, so such pairs are skipped.
        if (at + 1 < text.size() && text[at] != text[at + 1]) {
            QString swapped = text;
            swapped[at] = text[at + 1];
            swapped[at + 1] = text[at];
            typos << swapped;
        }
    }
    // Different slips can give the same text: putting in an "a" just before or just after an
    // existing "a" reads alike.
    typos.removeDuplicates();
    typos.removeAll(text);
    return typos;
}

} // namespace

// Checks the decoder from both sides: addresses written by the key generator must give back their
// key hash, while near misses and texts of other kinds must be refused.
class TestSendScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walletAddressesGiveTheirKeyHash_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("MultiChain's example key")
            << QByteArray("283d01856115b7970b622eaa6daff2b9ece30f1b66927592f6ea70325929102b");
        QTest::newRow("one") << QByteArray(
            "0000000000000000000000000000000000000000000000000000000000000001");
        // A key whose first byte is 00 must still count as 32 bytes; the row above has 31 such
        // leading bytes.
        QTest::newRow("high byte zero")
            << QByteArray("00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff00ff");
    }
    void walletAddressesGiveTheirKeyHash()
    {
        QFETCH(QByteArray, key);
        const auto [address, hash] = walletAddressOf(key.constData());
        QCOMPARE(address.size(), 38);
        bitcoin::short_hash decoded {};
        QVERIFY(SendScripts::DestinationKeyHash(decoded, address));
        QCOMPARE(hashOf(decoded), hash);
        // The test chain's encoder must agree with the key generator, because the rows of refused
        // addresses are built with that encoder.
        QCOMPARE(SendTestChain::Address(hash), address);
    }

    void everyTypoOfAnAddressIsRefused()
    {
        const auto [address, hash]
            = walletAddressOf("283d01856115b7970b622eaa6daff2b9ece30f1b66927592f6ea70325929102b");
        const QStringList typos = typosOf(address);
        // 38 characters give 38 * 57 = 2166 replacements and 38 * 57 + 58 = 2224 distinct
        // insertions. These 4390 already pass the bound of 4332 before removals and swaps are
        // counted.
        QVERIFY(typos.size() > 38 * 57 * 2);
        int sameLength = 0;
        QStringList accepted;
        for (const QString &typo : typos) {
            bitcoin::data_chunk bytes;
            // Decodes the typo without the address checks, to show that the refusals do not rest
            // on a wrong length alone.
            if (bitcoin::decode_base58(bytes, typo.toStdString())
                && bytes.size() == SendScripts::kAddressSize)
                ++sameLength;
            bitcoin::short_hash decoded {};
            // Accepted typos are gathered so that the message can give their number and an
            // example; value(0) yields an empty string when there are none.
            if (SendScripts::DestinationKeyHash(decoded, typo))
                accepted << typo;
        }
        // Most typos still decode to an address's 28 bytes; only version and checksum tell them.
        QVERIFY2(sameLength > 38 * 57, qPrintable(QString::number(sameLength)));
        QVERIFY2(
            accepted.isEmpty(),
            qPrintable(QStringLiteral("%1 accepted, e.g. %2").arg(accepted.size()).arg(accepted.value(0))));
    }

    void otherTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        const QByteArray hash = SendTestChain::KeyHash(QStringLiteral("destination"));
        // The first three rows wrap one key hash in different version bytes and checksum values,
        // so the hash itself cannot be the reason for a refusal.
        QTest::newRow("pay-to-script-hash address of the same hash")
            << SendTestChain::AddressWith(hash, "185f3fad", "9d3a62c5");
        QTest::newRow("another chain's checksum value")
            << SendTestChain::AddressWith(hash, "40a0cbea", "00000000");
        // Shares just its first byte, 40, with the version in the row above, so comparing one byte
        // would let it through.
        QTest::newRow("first version byte only") << SendTestChain::AddressWith(hash, "40000000", "9d3a62c5");
        QTest::newRow("Bitcoin address") << QStringLiteral("1BoatSLRHtKNngkdXEeobR76b53LETtpyT");
        QTest::newRow("private-key text")
            << QStringLiteral("V7AD7XqjRE3ckrnZtZjq4TH9Jk369u1Y2xDMwPuPZo8t5meZ1NcUp6YL");
        QTest::newRow("empty") << QString();
        // These are the four characters outside the alphabet. The "f" of the next row is inside
        // it, but far too short for an address.
        QTest::newRow("not Base58") << QStringLiteral("0OIl");
        QTest::newRow("one character") << QStringLiteral("f");
    }
    void otherTextsAreRefused()
    {
        QFETCH(QString, text);
        bitcoin::short_hash decoded {};
        QVERIFY(!SendScripts::DestinationKeyHash(decoded, text));
    }
};

QTEST_GUILESS_MAIN(TestSendScripts)
#include "tst_sendscripts.moc"
