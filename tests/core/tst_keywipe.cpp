// Key bytes must not outlive the buffers that held them: this binary replaces the global
// operator delete and, while armed, looks into every block handed back for the key (or the
// private-key text), so a copy that was released without being wiped is found.

#include "common/hex.h"
#include "core/keyfile.h"
#include "core/keygenerator.h"
#include "core/mnemonic/bip39wordlist.h"
#include "fixtures/home/temporaryhome.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <new>

using vlywallet::HexToBytes;
using vlywallet::KeyGenerator;
using vlywallet::secure_bytes_t;
using vlywallet::secure_string_t;

namespace {

std::atomic<bool> g_armed {false};
std::atomic<int> g_unwiped {0};

/// What a released block must not hold. Fixed storage: nothing may be allocated while a block
/// is being handed back.
struct Needle
{
    unsigned char bytes[32];
    std::size_t size;
};
Needle g_needles[16];
std::size_t g_needleCount = 0;

void inspect(const void *block, std::size_t size)
{
    if (!g_armed.load()) {
        return;
    }
    for (std::size_t i = 0; i < g_needleCount; ++i) {
        const Needle &needle = g_needles[i];
        if (size >= needle.size && ::memmem(block, size, needle.bytes, needle.size) != nullptr) {
            ++g_unwiped;
            return;
        }
    }
}

} // namespace

void *operator new(std::size_t size)
{
    if (void *block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void *block) noexcept
{
    if (block != nullptr) {
        inspect(block, ::malloc_usable_size(block));
        std::free(block);
    }
}

void operator delete(void *block, std::size_t size) noexcept
{
    if (block != nullptr) {
        inspect(block, size);
        std::free(block);
    }
}

namespace {

const char kKeyHex[] = "283d01856115b7970b622eaa6daff2b9ece30f1b66927592f6ea70325929102b";
const QString kPassword = QStringLiteral("correct horse battery");

KeyGenerator &keys()
{
    return KeyGenerator::Instance();
}

void addNeedle(const void *bytes, std::size_t size)
{
    Needle &needle = g_needles[g_needleCount++];
    needle.size = std::min(size, sizeof(needle.bytes));
    std::memcpy(needle.bytes, bytes, needle.size);
}

void setNeedle(const void *bytes, std::size_t size)
{
    g_needleCount = 0;
    addNeedle(bytes, size);
}

/// The key as a private-key text holds it, in 8-byte pieces between the version bytes, in both
/// orders: the Base58 decoder works on the bytes least significant first.
void addKeyTextNeedles(const secure_bytes_t &key)
{
    for (std::size_t at = 0; at + 8 <= key.size(); at += 8) {
        unsigned char piece[8];
        std::memcpy(piece, key.data() + at, 8);
        addNeedle(piece, 8);
        std::reverse(piece, piece + 8);
        addNeedle(piece, 8);
    }
}

/// How many released blocks still held the needle while `operation` ran.
int unwipedDuring(const std::function<void()> &operation)
{
    g_unwiped = 0;
    g_armed = true;
    operation();
    g_armed = false;
    return g_unwiped.load();
}

} // namespace

class TestKeyWipe : public QObject
{
    Q_OBJECT

private:
    vlywallet::testing::TemporaryHome m_home;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir().mkpath(KeyFile::GetAppHomePath()));
    }

    // The scanner itself works: a plain vector of the key, released, is found.
    void aReleasedCopyIsFound()
    {
        const secure_bytes_t key = HexToBytes(kKeyHex);
        setNeedle(key.data(), key.size());
        QCOMPARE(unwipedDuring([&] { secure_bytes_t copy = key; }), 1);
        QCOMPARE(unwipedDuring([&] {
                     secure_bytes_t copy = key;
                     vlywallet::Wipe(copy);
                 }),
                 0);
    }

    void keyOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("raw bytes") << "bytes";
        QTest::newRow("hex text") << "hex";
        QTest::newRow("recovery phrase") << "phrase";
        QTest::newRow("private-key text") << "text";
        QTest::newRow("export of the private-key text") << "export";
        QTest::newRow("key file saved") << "save";
        QTest::newRow("key file loaded") << "load";
    }
    void keyOperations()
    {
        QFETCH(QString, operation);
        const secure_bytes_t key = HexToBytes(kKeyHex);
        QVERIFY(keys().InitPrivateKey(key));
        const secure_string_t phrase = keys().GetMnemonic();
        const secure_string_t text = keys().GetMultichainPrivateKey();
        QVERIFY(KeyFile::SaveNewKeyFile(kPassword, true));
        QVERIFY(keys().InitNew());
        if (operation == QLatin1String("export") || operation == QLatin1String("save")) {
            QVERIFY(keys().InitPrivateKey(key)); // the text cache starts empty
        }

        setNeedle(key.data(), key.size());
        addKeyTextNeedles(key);
        bool ok = false;
        secure_string_t exported;
        const int unwiped = unwipedDuring([&] {
            if (operation == QLatin1String("bytes")) {
                ok = keys().InitPrivateKey(key);
            } else if (operation == QLatin1String("hex")) {
                ok = keys().InitPrivateKey(secure_string_t(kKeyHex));
            } else if (operation == QLatin1String("phrase")) {
                ok = keys().InitMnemonic(phrase);
            } else if (operation == QLatin1String("text")) {
                ok = keys().InitPrivateKey(text);
            } else if (operation == QLatin1String("export")) {
                exported = keys().GetMultichainPrivateKey();
                ok = exported == text;
            } else if (operation == QLatin1String("save")) {
                ok = KeyFile::SaveNewKeyFile(kPassword, true);
            } else {
                ok = KeyFile::LoadKeyFile(kPassword, KeyFile::GetKeyFilePath());
            }
        });
        QVERIFY(ok);
        QCOMPARE(keys().GetPrivateKey(), key);
        QCOMPARE(unwiped, 0);
    }

    // The private-key text is as secret as the key: its growing copies are wiped too.
    void privateKeyTextIsNotLeftBehind()
    {
        QVERIFY(keys().InitPrivateKey(HexToBytes(kKeyHex)));
        const secure_string_t text = keys().GetMultichainPrivateKey();
        QVERIFY(keys().InitPrivateKey(HexToBytes(kKeyHex)));
        setNeedle(text.data(), 16);
        secure_string_t again;
        QCOMPARE(unwipedDuring([&] { again = keys().GetMultichainPrivateKey(); }), 0);
        QCOMPARE(again, text);
    }

    // The Base58 digits of the private-key text are the key in another base: the encoder's
    // scratch digits (least significant first) are wiped too.
    void privateKeyTextDigitsAreNotLeftBehind()
    {
        static const std::string kAlphabet = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
        QVERIFY(keys().InitPrivateKey(HexToBytes(kKeyHex)));
        const secure_string_t text = keys().GetMultichainPrivateKey();
        QVERIFY(keys().InitPrivateKey(HexToBytes(kKeyHex)));
        unsigned char digits[24];
        for (std::size_t i = 0; i < sizeof(digits); ++i) {
            const std::size_t value = kAlphabet.find(text[text.size() - 1 - i]);
            QVERIFY(value != std::string::npos);
            digits[i] = static_cast<unsigned char>(value);
        }
        setNeedle(digits, sizeof(digits));
        secure_string_t again;
        QCOMPARE(unwipedDuring([&] { again = keys().GetMultichainPrivateKey(); }), 0);
        QCOMPARE(again, text);
    }

    // The word indices of a phrase are its bits, so their growing copies are wiped too.
    void phraseIndicesAreNotLeftBehind()
    {
        QVERIFY(keys().InitPrivateKey(HexToBytes(kKeyHex)));
        const secure_string_t phrase = keys().GetMnemonic();
        const QStringList words = QString::fromStdString(phrase).split(QLatin1Char(' '));
        uint16_t indices[16];
        for (int i = 0; i < 16; ++i) {
            const auto &list = vlywallet::BIP39::ENGLISH_WORDLIST;
            const auto found = std::find(list.begin(), list.end(), words[i].toStdString());
            QVERIFY(found != list.end());
            indices[i] = static_cast<uint16_t>(found - list.begin());
        }
        setNeedle(indices, sizeof(indices));
        QVERIFY(keys().InitNew());
        bool ok = false;
        QCOMPARE(unwipedDuring([&] { ok = keys().InitMnemonic(phrase); }), 0);
        QVERIFY(ok);
    }
};

QTEST_GUILESS_MAIN(TestKeyWipe)
#include "tst_keywipe.moc"
