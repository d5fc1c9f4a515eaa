/*
 * Checks secp256k1_key from the outside: which private and public key bytes it accepts, which
 * bytes it hands back, and which exceptions it throws when something is missing or out of range.
 * Each test builds its own key objects, so nothing carries over between slots. Expected results
 * come from fixed hex constants, from relations between the compressed and the full public key, or
 * from a second key loaded with the first one's private bytes. Where errorOf is used, the exact
 * message text is part of the expectation.
 */
#include "core/crypto/hex.h"
#include "core/crypto/secp256k1_key.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

using Bytes = std::vector<uint8_t>;
namespace hex = vlywallet::core::hex;

// QTest::addColumn and QFETCH carry values through QMetaType, which has to know the type. The
// macro must stand at global scope, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(Bytes)

namespace {

// The order n of the secp256k1 group. A private key must lie in 1 to n - 1, so n is the smallest
// value refused for being too large.
const char kOrder[] = "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141";
const char kOrderMinusOne[] = "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364140";
const char kGenerator[] = "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798";
// The same point as kGenerator, as 0x04, 32 bytes of x and 32 bytes of y; the literal is split
// between x and y. Here y ends in the even byte b8, which is why the compressed form starts with
// 02.
const char kGeneratorFull[] = "0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"
                              "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8";

// Returns the message of a std::runtime_error. A call that does not throw gives "<no error>", so a
// missing exception shows up as a text mismatch; other exception types pass through and fail the
// test.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::runtime_error &e) {
        return QString::fromLatin1(e.what());
    }
    return QStringLiteral("<no error>");
}

} // namespace

class TestSecp256k1Key : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gettersRefuseAnEmptyKey()
    {
        const secp256k1_key key;
        QCOMPARE(errorOf([&] { (void)key.getPrivKey(); }),
                 QStringLiteral("secp256k1_key::getPrivKey() : key is not set."));
        QCOMPARE(errorOf([&] { (void)key.getPubKey(true); }),
                 QStringLiteral("secp256k1_key::getPubKey() : key is not set."));
        QCOMPARE(errorOf([&] { (void)key.getPubKey(false); }),
                 QStringLiteral("secp256k1_key::getPubKey() : key is not set."));
    }

    void newKeyGivesBothForms()
    {
        secp256k1_key key;
        key.newKey();
        const Bytes compressed = key.getPubKey(true);
        QCOMPARE(compressed.size(), std::size_t(33));
        QVERIFY(compressed[0] == 0x02 || compressed[0] == 0x03);
        const Bytes full = key.getPubKey(false);
        QCOMPARE(full.size(), std::size_t(65));
        QCOMPARE(full[0], uint8_t(0x04));
        // Both forms carry x in bytes 1 to 32; they differ in the prefix and in whether y follows.
        QCOMPARE(Bytes(full.begin() + 1, full.begin() + 33), Bytes(compressed.begin() + 1, compressed.end()));
        // The compressed prefix holds the parity of y, whose last byte is full[64]: an even byte
        // gives 0x02, an odd one 0x03.
        QCOMPARE(compressed[0], uint8_t(0x02 + (full[64] & 1)));
        // Asking for the full form in between must not change what the compressed form returns
        // afterwards.
        QCOMPARE(key.getPubKey(true), compressed);

        secp256k1_key other;
        other.newKey();
        QVERIFY(other.getPrivKey() != key.getPrivKey());
    }

    void setPrivKeyReproducesThePublicKey()
    {
        secp256k1_key made;
        made.newKey();
        secp256k1_key copy;
        copy.setPrivKey(made.getPrivKey());
        QCOMPARE(copy.getPrivKey(), made.getPrivKey());
        QCOMPARE(copy.getPubKey(true), made.getPubKey(true));
        QCOMPARE(copy.getPubKey(false), made.getPubKey(false));
    }

    void knownKeys_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<Bytes>("privateKey");
        QTest::addColumn<QString>("publicKey");
        Bytes one(32, 0);
        one[31] = 1;
        // One byte is accepted and comes back left-padded to 32 bytes. Private key 1 multiplies
        // the generator by one, so the public key is the generator itself.
        QTest::newRow("one is the generator") << Bytes {0x01} << one << kGenerator;
        Bytes padded(1, 0);
        padded.insert(padded.end(), 31, 0x11);
        // An empty publicKey column makes knownKeys() skip the public key comparison.
        QTest::newRow("31 bytes get a leading zero") << Bytes(31, 0x11) << padded << "";
        // (n - 1) times the generator is its negation: x stays the same, y changes parity, and the
        // prefix turns from 02 into 03.
        QTest::newRow("n - 1 is the negated generator")
            << hex::toByteArray(kOrderMinusOne) << hex::toByteArray(kOrderMinusOne)
            << "0379be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798";
        // A number has no leading zeros of its own, so this row fails if the key is returned
        // without padding to 32 bytes.
        QTest::newRow("leading zero byte")
            << hex::toByteArray("00ff0000000000000000000000000000000000000000000000000000000000aa")
            << hex::toByteArray("00ff0000000000000000000000000000000000000000000000000000000000aa") << "";
    }
    void knownKeys()
    {
        QFETCH(Bytes, bytes);
        QFETCH(Bytes, privateKey);
        QFETCH(QString, publicKey);
        secp256k1_key key;
        key.setPrivKey(bytes);
        QCOMPARE(key.getPrivKey(), privateKey);
        if (!publicKey.isEmpty()) {
            QCOMPARE(QString::fromStdString(hex::toString(key.getPubKey(true))), publicKey);
        }
    }

    void generatorInFullForm()
    {
        secp256k1_key key;
        key.setPrivKey(Bytes {0x01});
        QCOMPARE(QString::fromStdString(hex::toString(key.getPubKey(false))),
                 QString::fromLatin1(kGeneratorFull));
    }

    void outOfRangeKeysAreRefusedAndKeepTheKey_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::newRow("empty") << Bytes {};
        QTest::newRow("zero") << Bytes(32, 0);
        QTest::newRow("order") << hex::toByteArray(kOrder);
        QTest::newRow("order + 1") << hex::toByteArray(
            "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364142");
        QTest::newRow("all ones") << Bytes(32, 0xff);
        QTest::newRow("33 bytes") << Bytes(33, 0x01);
    }
    void outOfRangeKeysAreRefusedAndKeepTheKey()
    {
        QFETCH(Bytes, bytes);
        secp256k1_key key;
        key.newKey();
        const Bytes before = key.getPrivKey();
        QCOMPARE(errorOf([&] { key.setPrivKey(bytes); }),
                 QStringLiteral("secp256k1_key::setPrivKey() : key is out of range."));
        // A refused key must leave the earlier one in place, and below, an object that had none
        // must still have none.
        QCOMPARE(key.getPrivKey(), before);

        secp256k1_key empty;
        QVERIFY_EXCEPTION_THROWN(empty.setPrivKey(bytes), std::runtime_error);
        QVERIFY_EXCEPTION_THROWN((void)empty.getPrivKey(), std::runtime_error);
    }

    void setPubKey()
    {
        secp256k1_key key;
        QCOMPARE(errorOf([&] { key.setPubKey(Bytes {}); }),
                 QStringLiteral("secp256k1_key::setPubKey() : pubkey is empty."));
        // The prefix 0x02 announces a 33-byte compressed point, but just two bytes follow it.
        QCOMPARE(errorOf([&] {
                     key.setPubKey(Bytes {0x02, 0x01, 0x02});
                 }),
                 QStringLiteral("secp256k1_key::setPubKey() : o2i_ECPublicKey failed."));
        QVERIFY_EXCEPTION_THROWN((void)key.getPubKey(true), std::runtime_error);

        // Set in full form and read back compressed: the output form follows the argument of
        // getPubKey, not the form that was set.
        key.setPubKey(hex::toByteArray(kGeneratorFull));
        QCOMPARE(QString::fromStdString(hex::toString(key.getPubKey(true))), QString::fromLatin1(kGenerator));
        // Only the public half is known.
        QCOMPARE(errorOf([&] { (void)key.getPrivKey(); }),
                 QStringLiteral("secp256k1_key::getPrivKey() : EC_KEY_get0_private_key failed."));
    }

    void readersOfTheCompressedFormNeverSeeTheFullForm()
    {
        secp256k1_key key;
        key.newKey();
        const Bytes expected = key.getPubKey(true);
        std::atomic<bool> mismatch {false};
        std::vector<std::thread> readers;
        for (int t = 0; t < 4; ++t) {
            readers.emplace_back([&] {
                for (int i = 0; i < 2000; ++i) {
                    if (key.getPubKey(true) != expected) {
                        mismatch = true;
                    }
                }
            });
        }
        // The main thread keeps asking for the full form while the readers run. Mismatches go into
        // an atomic flag because a failing QVERIFY returns at once, and destroying threads that
        // are still joinable would terminate the program.
        for (int i = 0; i < 2000; ++i) {
            if (key.getPubKey(false).size() != 65) {
                mismatch = true;
            }
        }
        for (auto &reader : readers) {
            reader.join();
        }
        QVERIFY(!mismatch);
    }
};

QTEST_GUILESS_MAIN(TestSecp256k1Key)
#include "tst_secp256k1_key.moc"
