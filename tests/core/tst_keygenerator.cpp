#include "bitcoin/base58.h"
#include "common/hex.h"
#include "core/crypto/base58.h"
#include "core/crypto/multichaintext.h"
#include "core/crypto/sha256.h"
#include "core/keygenerator.h"
#include "core/mnemonic/mnemonicgenerator.h"

#include <QStringList>
#include <QTest>
#include <QtConcurrent>

#include <functional>

using vlywallet::BytesToHex;
using vlywallet::HexToBytes;
using vlywallet::KeyGenerator;
using vlywallet::MultichainText;
using vlywallet::secure_bytes_t;
using vlywallet::secure_string_t;

namespace {

// The key of MultiChain's published address example (its key hash leads to the published
// address, see tst_multichaintext) and its texts under this chain's parameters, worked out
// independently of this code.
const char kExampleKey[] = "283D01856115B7970B622EAA6DAFF2B9ECE30F1B66927592F6EA70325929102B";
const char kWalletAddress[] = "fjGoPrks19N3LJd2MMohiz5JGb5C5dD2Gcu2Vj";
const char kWalletPrivateKeyText[] = "V7AD7XqjRE3ckrnZtZjq4TH9Jk369u1Y2xDMwPuPZo8t5meZ1NcUp6YL";
const char kWalletScripthash[] = "d835888634afc87b230e58a45076e2d577a401da2a6645d7b495fbcfa4e3e8c0";
// The order n of the secp256k1 group. Valid keys run from 1 to n - 1, so this is the first value
// above the range.
const char kOrder[] = "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141";

KeyGenerator &keys()
{
    return KeyGenerator::Instance();
}

QString lower(const char *text)
{
    // The example key is written in capitals while BytesToHex gives lowercase, so it is lowered
    // before texts are compared.
    return QString::fromLatin1(text).toLower();
}

int wordCount(const secure_string_t &phrase)
{
    // Splits at single spaces and keeps empty parts, so a doubled space would raise the count and
    // fail the check for 24 words.
    return QString::fromStdString(phrase).split(QLatin1Char(' ')).size();
}

/// What the holder shows of its key, to see that a refused set-up changed nothing.
struct Snapshot
{
    secure_bytes_t privateKey;
    secure_string_t mnemonic;
    secure_string_t address;
    secure_string_t privateKeyText;

    static Snapshot take()
    {
        return {keys().GetPrivateKey(), keys().GetMnemonic(), keys().GetAddress(),
                keys().GetMultichainPrivateKey()};
    }
    bool operator==(const Snapshot &other) const
    {
        return privateKey == other.privateKey && mnemonic == other.mnemonic && address == other.address
            && privateKeyText == other.privateKeyText;
    }
};

} // namespace

class TestKeyGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initNewMakesKeyAndPhrase()
    {
        QVERIFY(keys().InitNew());
        const secure_bytes_t first = keys().GetPrivateKey();
        QCOMPARE(first.size(), std::size_t(32));
        // Entropy and private key are the same 32 bytes; the phrase is merely another way to write
        // them.
        QCOMPARE(keys().GetEntropy(), first);
        // 256 key bits and 8 checksum bits make 264, which is 24 words of 11 bits.
        QCOMPARE(wordCount(keys().GetMnemonic()), 24);
        QCOMPARE(vlywallet::mnemonic_generator::fromWordlist(
                     keys().GetMnemonic(), vlywallet::mnemonic_generator::Language::English),
                 first);
        // A compressed public key is one prefix byte and one 32-byte coordinate; the uncompressed
        // form adds the second coordinate, giving 65.
        QCOMPARE(keys().GetPublicKey(true).size(), std::size_t(33));
        QCOMPARE(keys().GetPublicKey(false).size(), std::size_t(65));

        QVERIFY(keys().InitNew());
        QVERIFY(keys().GetPrivateKey() != first);
    }

    void walletTextsOfAKnownKey()
    {
        QVERIFY(keys().InitPrivateKey(secure_string_t(kExampleKey)));
        QCOMPARE(QString::fromStdString(keys().GetAddress()), QString::fromLatin1(kWalletAddress));
        QCOMPARE(QString::fromStdString(keys().GetMultichainPrivateKey()),
                 QString::fromLatin1(kWalletPrivateKeyText));
        // Fixed expected texts catch an error that a round trip would hide, when encoder and
        // decoder are wrong in the same way.
        QCOMPARE(keys().GetScripthashReversed(), QString::fromLatin1(kWalletScripthash));
        QCOMPARE(keys().GetHash160(), QStringLiteral("ec00b99365a09b6e26c732378cd0c6257f7012bc"));
        QCOMPARE(QString::fromStdString(KeyGenerator::DecodePrivateKey(kWalletPrivateKeyText)),
                 lower(kExampleKey));
    }

    // Random keys and the edges of the range: the texts have their fixed shapes and the
    // private-key text, the hex text and the phrase each bring back the same key.
    void textsAndRoundTrips_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("random") << QString();
        QTest::newRow("random 2") << QString();
        QTest::newRow("random 3") << QString();
        QTest::newRow("one") << "0000000000000000000000000000000000000000000000000000000000000001";
        QTest::newRow("leading zero byte")
            << "00e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b8";
        QTest::newRow("n - 1") << "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364140";
    }
    void textsAndRoundTrips()
    {
        QFETCH(QString, key);
        if (key.isEmpty()) {
            QVERIFY(keys().InitNew());
        } else {
            QVERIFY(keys().InitPrivateKey(key.toStdString()));
        }
        const secure_bytes_t bytes = keys().GetPrivateKey();
        const secure_string_t address = keys().GetAddress();
        const secure_string_t text = keys().GetMultichainPrivateKey();
        const secure_string_t phrase = keys().GetMnemonic();
        const QString scripthash = keys().GetScripthashReversed();
        QCOMPARE(address.size(), std::size_t(38));
        QCOMPARE(address[0], 'f');
        QCOMPARE(text.size(), std::size_t(56));
        QCOMPARE(text[0], 'V');
        QCOMPARE(KeyGenerator::DecodePrivateKey(text), BytesToHex(bytes));

        // The script hash is the reversed SHA-256 of 76 a9 14 <key hash> 88 ac.
        secure_bytes_t script {0x76, 0xa9, 0x14};
        const std::vector<uint8_t> keyHash = keys().EncodeAddressBitcoinLike();
        script.insert(script.end(), keyHash.begin(), keyHash.end());
        script.push_back(0x88);
        script.push_back(0xac);
        secure_bytes_t digest = SHA256::bytesToBytesHash(script);
        std::reverse(digest.begin(), digest.end());
        QCOMPARE(scripthash, QString::fromStdString(BytesToHex(digest)));

        const auto expectSameKey = [&](const char *route) {
            if (keys().GetPrivateKey() != bytes || keys().GetAddress() != address
                || keys().GetScripthashReversed() != scripthash) {
                QFAIL(route);
            }
        };
        QVERIFY(keys().InitNew());
        QVERIFY(keys().InitPrivateKey(text));
        expectSameKey("private-key text");
        QCOMPARE(keys().GetMnemonic(), phrase);
        QVERIFY(keys().InitNew());
        QVERIFY(keys().InitPrivateKey(QString::fromStdString(BytesToHex(bytes)).toUpper().toStdString()));
        expectSameKey("hex in capitals");
        QVERIFY(keys().InitNew());
        QVERIFY(keys().InitPrivateKey("0x" + BytesToHex(bytes)));
        expectSameKey("hex with prefix");
        QVERIFY(keys().InitNew());
        QVERIFY(keys().InitMnemonic(phrase));
        expectSameKey("phrase");
        QCOMPARE(keys().GetMultichainPrivateKey(), text);
    }

    // A private-key text of other parameters is refused, not read as a key from the payload
    // positions: its bytes may mean another key entirely.
    void privateKeyTextsOfOtherParametersAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        const secure_bytes_t version = KeyGenerator::ParamBytes(vlywallet::PrivateKeyVersion);
        const secure_bytes_t checksumValue = KeyGenerator::ParamBytes(vlywallet::AddressChecksumValue);
        secure_bytes_t payload = HexToBytes(kExampleKey);
        payload.push_back(0x01);
        QCOMPARE(MultichainText::Encode(payload, version, checksumValue),
                 secure_string_t(kWalletPrivateKeyText));

        secure_bytes_t decoded;
        QVERIFY(bitcoin::decode_base58(decoded, kWalletPrivateKeyText));
        QCOMPARE(decoded.size(), std::size_t(41));
        secure_bytes_t badChecksum = decoded;
        badChecksum.back() ^= 0x5a;
        QTest::newRow("checksum damaged") << QString::fromStdString(EncodeBase58(badChecksum));
        secure_bytes_t otherVersion(decoded.begin(), decoded.end() - 4);
        otherVersion[9] ^= 0x01;
        QTest::newRow("second version byte, checksum made to fit")
            << QString::fromStdString(MultichainText::EncodeWithChecksum(otherVersion, checksumValue));
        QTest::newRow("another chain's checksum value")
            << QString::fromStdString(MultichainText::Encode(payload, version, {0x01, 0x02, 0x03, 0x04}));
        QTest::newRow("address version") << QString::fromStdString(MultichainText::Encode(
            payload, KeyGenerator::ParamBytes(vlywallet::AddressPubkeyhashVersion), checksumValue));
    }
    void privateKeyTextsOfOtherParametersAreRefused()
    {
        QFETCH(QString, text);
        QCOMPARE(text.size(), 56);
        QVERIFY(keys().InitNew());
        const Snapshot before = Snapshot::take();
        QCOMPARE(KeyGenerator::DecodePrivateKey(text.toStdString()), std::string());
        QVERIFY(!keys().InitPrivateKey(text.toStdString()));
        QVERIFY(Snapshot::take() == before);
    }

    // Each typo of one character (another character put in, or two neighbours swapped) is
    // refused, never imported as a different key.
    void everyTypoOfAPrivateKeyTextIsRefused()
    {
        static const QString kBase58
            = QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
        QVERIFY(keys().InitPrivateKey(secure_string_t(kExampleKey)));
        const QString text = QString::fromStdString(keys().GetMultichainPrivateKey());
        QVERIFY(keys().InitNew());
        const Snapshot before = Snapshot::take();

        QStringList typos;
        for (int at = 0; at < text.size(); ++at) {
            for (const QChar c : kBase58) {
                if (c != text[at])
                    typos << QString(text).replace(at, 1, c);
            }
            if (at + 1 < text.size() && text[at] != text[at + 1]) {
                QString swapped = text;
                swapped[at] = text[at + 1];
                swapped[at + 1] = text[at];
                typos << swapped;
            }
        }
        QVERIFY(typos.size() >= 56 * 57);
        QStringList imported;
        for (const QString &typo : typos) {
            if (keys().InitPrivateKey(typo.toStdString()))
                imported << typo;
        }
        QVERIFY2(imported.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 imported, e.g. %3")
                                .arg(imported.size())
                                .arg(typos.size())
                                .arg(imported.value(0))));
        QVERIFY(Snapshot::take() == before);
        QVERIFY(keys().InitPrivateKey(text.toStdString()));
        QCOMPARE(BytesToHex(keys().GetPrivateKey()), lower(kExampleKey).toStdString());
    }

    void refusedKeysChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("prefix alone") << "0x";
        QTest::newRow("not hex") << "zz";
        // Only a lowercase "0x" is taken as a prefix.
        QTest::newRow("capital X prefix") << "0X" + lower(kExampleKey);
        QTest::newRow("odd digits") << lower(kExampleKey).left(63);
        // 31 bytes are 248 bits, which is not a multiple of 32, so no phrase exists for them.
        QTest::newRow("31 bytes fail the phrase") << "0x" + lower(kExampleKey).left(62);
        QTest::newRow("33 bytes") << lower(kExampleKey) + "01";
        // Four zero bytes in front leave the number itself in range, so it is the length that must
        // be refused, not silently trimmed.
        QTest::newRow("36 bytes, longer than a key") << "00000000" + lower(kExampleKey);
        QTest::newRow("zero") << QString(64, QLatin1Char('0'));
        QTest::newRow("group order") << kOrder;
        QTest::newRow("all ones") << QString(64, QLatin1Char('f'));
        // The digit 0 is not in the Base58 alphabet, though it is valid hex: read that way, the
        // text would be 28 zero bytes.
        QTest::newRow("56 characters, not Base58") << QString(56, QLatin1Char('0'));
        // Each leading 1 in Base58 stands for a zero byte, so this decodes to 56 bytes where a
        // private-key text has 40 or 41.
        QTest::newRow("56 characters, wrong decoded length") << QString(56, QLatin1Char('1'));
    }
    void refusedKeysChangeNothing()
    {
        QFETCH(QString, text);
        QVERIFY(keys().InitNew());
        const Snapshot before = Snapshot::take();
        QVERIFY(!keys().InitPrivateKey(text.toStdString()));
        QVERIFY(Snapshot::take() == before);
    }

    void refusedRawBytesChangeNothing()
    {
        QVERIFY(keys().InitNew());
        const Snapshot before = Snapshot::take();
        QVERIFY(!keys().InitPrivateKey(secure_bytes_t {}));
        QVERIFY(!keys().InitPrivateKey(secure_bytes_t(18, 0x01))); // no phrase for 18 bytes
        QVERIFY(!keys().InitPrivateKey(secure_bytes_t(64, 0x01)));
        QVERIFY(Snapshot::take() == before);
    }

    void phrases()
    {
        QVERIFY(keys().InitNew());
        const secure_string_t phrase = keys().GetMnemonic();
        const secure_bytes_t bytes = keys().GetPrivateKey();

        const std::string typed = "  "
            + QString::fromStdString(phrase)
                  .toUpper()
                  .replace(QLatin1Char(' '), QLatin1String("  "))
                  .toStdString();
        QVERIFY(keys().InitNew());
        QVERIFY(keys().IsMnemonicValid(typed));
        QVERIFY(keys().InitMnemonic(typed));
        QCOMPARE(keys().GetPrivateKey(), bytes);
        QCOMPARE(keys().GetMnemonic(), typed); // kept as typed

        // Twelve words give a 16-byte key, held as 32 bytes with leading zeros.
        const std::string twelve
            = "legal winner thank year wave sausage worth useful legal winner thank yellow";
        QVERIFY(keys().InitMnemonic(twelve));
        QCOMPARE(BytesToHex(keys().GetPrivateKey()),
                 std::string(32, '0') + "7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f");
        QCOMPARE(keys().GetMnemonic(), twelve);
    }

    void refusedPhrasesChangeNothing_data()
    {
        QTest::addColumn<QString>("phrase");
        QString zeroKey;
        for (int i = 0; i < 23; ++i) {
            zeroKey += QStringLiteral("abandon ");
        }
        // 23 times "abandon" and then "art" is a well-formed phrase with a correct checksum for 32
        // zero bytes. It is refused because the key 0 is out of range.
        QTest::newRow("zero key") << zeroKey + "art";
        QTest::newRow("checksum") << zeroKey + "abandon";
        QTest::newRow("non-word") << zeroKey + "arts";
        // "abandon" has seven letters, so position 7 is the first space. Repeated spaces are
        // accepted between words, but a tab is not.
        QTest::newRow("tab") << QString(zeroKey + "art").replace(7, 1, QLatin1Char('\t'));
        QTest::newRow("empty") << "";
        // 27 words: 36 bytes, more than a key holds.
        const secure_bytes_t long36(36, 0x01);
        // 288 key bits and 9 checksum bits make 297, that is 27 words of 11 bits, so the phrase
        // itself is well formed.
        QTest::newRow("36 bytes") << QString::fromStdString(vlywallet::mnemonic_generator::toWordlist(
            long36, vlywallet::mnemonic_generator::Language::English));
    }
    void refusedPhrasesChangeNothing()
    {
        QFETCH(QString, phrase);
        QVERIFY(keys().InitNew());
        const Snapshot before = Snapshot::take();
        QVERIFY(!keys().InitMnemonic(phrase.toStdString()));
        QVERIFY(Snapshot::take() == before);
    }

    void derivedTextsFollowANewKey()
    {
        QVERIFY(keys().InitPrivateKey(secure_string_t(kExampleKey)));
        QCOMPARE(QString::fromStdString(keys().GetAddress()), QString::fromLatin1(kWalletAddress));
        QCOMPARE(QString::fromStdString(keys().GetMultichainPrivateKey()),
                 QString::fromLatin1(kWalletPrivateKeyText));
        QVERIFY(keys().InitNew());
        const secure_string_t address = keys().GetAddress();
        QVERIFY(address != kWalletAddress);
        QCOMPARE(address,
                 MultichainText::Encode(keys().EncodeAddressBitcoinLike(),
                                        KeyGenerator::ParamBytes(vlywallet::AddressPubkeyhashVersion),
                                        KeyGenerator::ParamBytes(vlywallet::AddressChecksumValue)));
        QCOMPARE(KeyGenerator::DecodePrivateKey(keys().GetMultichainPrivateKey()),
                 BytesToHex(keys().GetPrivateKey()));
    }

    void poolThreadsReadTheKeyTogether()
    {
        // The key is set before the tasks start and not changed until all have finished; this
        // covers reading together, not reading during a change.
        QVERIFY(keys().InitPrivateKey(secure_string_t(kExampleKey)));
        QList<int> tasks;
        for (int i = 0; i < 64; ++i) {
            tasks.append(i);
        }
        const std::function<QString(const int &)> read = [](const int &) {
            const bool keyOk = KeyGenerator::Instance().GetPrivateKey().size() == 32
                && KeyGenerator::Instance().GetPublicKey(true).size() == 33;
            // Worker threads only return a value. An empty text marks a wrong key size and then
            // fails the comparison, which is made on the test's own thread.
            return keyOk ? KeyGenerator::Instance().GetScripthashReversed() : QString();
        };
        const QList<QString> hashes = QtConcurrent::blockingMapped<QList<QString>>(tasks, read);
        for (const QString &hash : hashes) {
            QCOMPARE(hash, QString::fromLatin1(kWalletScripthash));
        }
    }

    void decodePrivateKeyRefusals()
    {
        QCOMPARE(KeyGenerator::DecodePrivateKey(""), std::string());
        QCOMPARE(KeyGenerator::DecodePrivateKey("0OIl"), std::string());
        QCOMPARE(KeyGenerator::DecodePrivateKey(kWalletAddress), std::string()); // 28 bytes
        // 40 bytes decode too: a key without the compressed-key flag, under the same parameters.
        const secure_string_t uncompressed = MultichainText::Encode(
            HexToBytes(kExampleKey), KeyGenerator::ParamBytes(vlywallet::PrivateKeyVersion),
            KeyGenerator::ParamBytes(vlywallet::AddressChecksumValue));
        secure_bytes_t decoded;
        QVERIFY(bitcoin::decode_base58(decoded, uncompressed));
        QCOMPARE(decoded.size(), std::size_t(40));
        QCOMPARE(KeyGenerator::DecodePrivateKey(uncompressed), lower(kExampleKey).toStdString());
    }
};

QTEST_GUILESS_MAIN(TestKeyGenerator)
#include "tst_keygenerator.moc"
