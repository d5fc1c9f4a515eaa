/*
 * Checks the conversion between entropy bytes and English BIP-39 phrases in both directions: known
 * vectors, random data, input that is tolerated and input that is refused. Qt Test runs the
 * private slots one by one, and a slot ending in _data fills the table that its partner reads row
 * by row through QFETCH. Two helpers turn an exception into text, so that a refusal can stand in a
 * table cell and be compared like a value.
 */
#include "core/crypto/hex.h"
#include "core/crypto/sha256.h"
#include "core/mnemonic/bip39wordlist.h"
#include "core/mnemonic/mnemonicgenerator.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <set>

using vlywallet::secure_bytes_t;
using namespace vlywallet::mnemonic_generator;
namespace hex = vlywallet::core::hex;

namespace {

constexpr Language kEnglish = Language::English;

// Builds count copies of word and then last, so the phrase has count + 1 words: 23 times "abandon"
// and "art" give 24. The separator follows each copy, hence there is no trailing space, and a
// count of 0 leaves just last.
std::string repeat(const std::string &word, int count, const std::string &last)
{
    std::string phrase;
    for (int i = 0; i < count; ++i) {
        phrase += word + ' ';
    }
    return phrase + last;
}

secure_bytes_t randomBytes(int count)
{
    secure_bytes_t bytes(static_cast<std::size_t>(count));
    for (auto &byte : bytes) {
        byte = static_cast<uint8_t>(QRandomGenerator::global()->bounded(256));
    }
    return bytes;
}

// What fromWordlist threw, as the name of the exception class and its what() text.
QString failureOf(const std::string &phrase)
{
    // The first matching handler wins, so the one for std::exception must stay last: placed
    // higher, it would take the exceptions derived from it and report them as "other". The class
    // name goes into the result because the tests tell refusals apart by type as well as by
    // message.
    try {
        (void)fromWordlist(phrase, kEnglish);
    } catch (const InvalidCharacterException &e) {
        return QStringLiteral("InvalidCharacterException ") + QString::fromLatin1(e.what());
    } catch (const InvalidWordException &e) {
        return QStringLiteral("InvalidWordException ") + QString::fromLatin1(e.what());
    } catch (const InvalidWordlistLength &e) {
        return QStringLiteral("InvalidWordlistLength ") + QString::fromLatin1(e.what());
    } catch (const InvalidChecksum &e) {
        return QStringLiteral("InvalidChecksum ") + QString::fromLatin1(e.what());
    } catch (const std::exception &e) {
        return QStringLiteral("other ") + QString::fromLatin1(e.what());
    }
    return QStringLiteral("accepted");
}

QString encodeFailureOf(const secure_bytes_t &bytes, Language language)
{
    try {
        (void)toWordlist(bytes, language);
    } catch (const std::runtime_error &e) {
        return QString::fromLatin1(e.what());
    }
    return QStringLiteral("accepted");
}

} // namespace

class TestMnemonicGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordListIsTheStandardOne()
    {
        // 2048 is 2 to the power of 11, so a word stands for exactly 11 bits and its position in
        // the list is the value. A moved word would change what phrases mean, which is why order
        // is checked and not just content.
        const auto &list = vlywallet::BIP39::ENGLISH_WORDLIST;
        QCOMPARE(list.size(), std::size_t(2048));
        QCOMPARE(list.front(), std::string_view("abandon"));
        QCOMPARE(list.back(), std::string_view("zoo"));
        QVERIFY(std::is_sorted(list.begin(), list.end()));
        // is_sorted accepts equal neighbours, so it is the set that shows that no word occurs
        // twice.
        QCOMPARE(std::set<std::string_view>(list.begin(), list.end()).size(), list.size());
        // The digest of the published english.txt (one word per line).
        std::string file;
        for (const auto word : list) {
            QVERIFY(std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
            file.append(word).append("\n");
        }
        QCOMPARE(SHA256::stringToHexHash(file),
                 std::string("2f5eed53a4727b4bf8880d8f3f199efc90e58503646d9ff8eff3a2ed3b24dbda"));
        QCOMPARE(minWordLen(), std::size_t(3));
        QCOMPARE(maxWordLen(), std::size_t(8));
    }

    // Published BIP-39 vectors (entropy and phrase; the seed is not used by this wallet).
    void vectors_data()
    {
        // The entropy is written as hex, two digits a byte. The phrase also carries a checksum of
        // one bit for every 32 bits of entropy, taken from the front of its SHA-256 digest: 16
        // bytes give 128 + 4 = 132 bits, or 12 words of 11 bits.
        QTest::addColumn<QString>("entropy");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("16 zero bytes") << "00000000000000000000000000000000"
                                       << "abandon abandon abandon abandon abandon abandon abandon abandon "
                                          "abandon abandon abandon about";
        // A repeated byte gives a repeated run of words: 8 words take 88 bits, which is 11 whole
        // bytes, so the ninth word is "legal" again. The last word breaks the run because it
        // carries the checksum.
        QTest::newRow("16 x 7f")
            << "7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f"
            << "legal winner thank year wave sausage worth useful legal winner thank yellow";
        QTest::newRow("16 x 80")
            << "80808080808080808080808080808080"
            << "letter advice cage absurd amount doctor acoustic avoid letter advice cage above";
        QTest::newRow("16 x ff") << "ffffffffffffffffffffffffffffffff"
                                 << "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong";
        QTest::newRow("16 random")
            << "9e885d952ad362caeb4efe34a8e91bd2"
            << "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic";
        QTest::newRow("24 zero bytes") << "000000000000000000000000000000000000000000000000"
                                       << QString::fromStdString(repeat("abandon", 17, "agent"));
        // With 32 bytes the checksum has 8 bits, so the last word joins 3 entropy bits with it.
        // The digest of 32 zero bytes starts with 0x66, which makes the index 102, the word "art".
        QTest::newRow("32 zero bytes") << "0000000000000000000000000000000000000000000000000000000000000000"
                                       << QString::fromStdString(repeat("abandon", 23, "art"));
        QTest::newRow("32 x 7f")
            << "7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f"
            << "legal winner thank year wave sausage worth useful legal winner thank year wave "
               "sausage worth useful legal winner thank year wave sausage worth title";
        QTest::newRow("32 x 80")
            << "8080808080808080808080808080808080808080808080808080808080808080"
            << "letter advice cage absurd amount doctor acoustic avoid letter advice cage absurd "
               "amount doctor acoustic avoid letter advice cage absurd amount doctor acoustic bless";
        QTest::newRow("32 x ff") << "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
                                 << QString::fromStdString(repeat("zoo", 23, "vote"));
        QTest::newRow("32 random a")
            << "68a79eaca2324873eacc50cb9c6eca8cc68ea5d936f98787c60c7ebc74e6ce7c"
            << "hamster diagram private dutch cause delay private meat slide toddler razor book "
               "happy fancy gospel tennis maple dilemma loan word shrug inflict delay length";
        QTest::newRow("32 random b")
            << "f585c11aec520db57dd353c69554b21a89b20fb0650966fa0a9d6f74fd989d8f"
            << "void come effort suffer camp survey warrior heavy shoot primary clutch crush open "
               "amazing screen patrol group space point ten exist slush involve unfold";
    }
    void vectors()
    {
        QFETCH(QString, entropy);
        QFETCH(QString, phrase);
        const secure_bytes_t bytes = hex::toByteArray(entropy.toStdString());
        QCOMPARE(QString::fromStdString(toWordlist(bytes, kEnglish)), phrase);
        QCOMPARE(fromWordlist(phrase.toStdString(), kEnglish), bytes);
    }

    void roundTripsAtEveryLength()
    {
        // The lengths step by 4 because each group of 4 bytes becomes 32 bits plus 1 checksum bit,
        // 33 bits or 3 words: 16 bytes must give 16 / 4 * 3 = 12.
        for (int length = 4; length <= 1024; length += 4) {
            const secure_bytes_t bytes = randomBytes(length);
            const std::string phrase = toWordlist(bytes, kEnglish);
            const int words = QString::fromStdString(phrase).split(QLatin1Char(' ')).size();
            QCOMPARE(words, length / 4 * 3);
            QCOMPARE(fromWordlist(phrase, kEnglish), bytes);
        }
        // Encoding nothing is accepted and gives an empty phrase, while fromWordlist refuses an
        // empty phrase, so this case cannot be part of the round trip.
        QCOMPARE(toWordlist(secure_bytes_t {}, kEnglish), std::string());
    }

    void encodeRefusals_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("error");
        // 31 and 33 are no multiples of 4. 1028 is one, so it is refused for its size instead, and
        // 1024 marks the largest accepted length.
        QTest::newRow("31 bytes") << 31 << 0 << "toWordList() - data has invalid length.";
        QTest::newRow("33 bytes") << 33 << 0 << "toWordList() - data has invalid length.";
        QTest::newRow("1028 bytes") << 1028 << 0 << "toWordList() - data is too long.";
        QTest::newRow("language checked first") << 31 << 1 << "toWordList() - unsupported language.";
        QTest::newRow("1024 bytes") << 1024 << 0 << "accepted";
    }
    void encodeRefusals()
    {
        QFETCH(int, length);
        QFETCH(int, language);
        QFETCH(QString, error);
        QCOMPARE(encodeFailureOf(randomBytes(length), static_cast<Language>(language)), error);
    }

    void decodeLeniency()
    {
        const std::string canonical = repeat("abandon", 23, "art");
        const secure_bytes_t zeros(32, 0);
        QString upper = QString::fromStdString(canonical).toUpper();
        QCOMPARE(fromWordlist(upper.toStdString(), kEnglish), zeros);
        QString spaced = QString::fromStdString(canonical).replace(QLatin1Char(' '), QLatin1String("  "));
        QCOMPARE(fromWordlist(spaced.toStdString(), kEnglish), zeros);
        QCOMPARE(fromWordlist("  " + canonical + " ", kEnglish), zeros);
        QCOMPARE(fromWordlist("Zoo zoo ZOO zoo zoo zoo zoo zoo zoo zoo zoo wrong", kEnglish),
                 secure_bytes_t(16, 0xff));
    }

    void decodeOtherLengths_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::newRow("3 words") << 4;
        QTest::newRow("12 words") << 16;
        QTest::newRow("15 words") << 20;
        QTest::newRow("768 words") << 1024;
    }
    void decodeOtherLengths()
    {
        QFETCH(int, bytes);
        const secure_bytes_t data = randomBytes(bytes);
        QCOMPARE(fromWordlist(toWordlist(data, kEnglish), kEnglish), data);
    }

    void decodeRefusals_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("failure");
        const QString art = QString::fromStdString(repeat("abandon", 23, "art"));
        // Index 7 is the first space, so index 8 is the first letter of the second word, and the
        // text becomes "abandon", a space, a tab and "bandon". The tab must be reported, not the
        // broken word behind it.
        QTest::newRow("tab") << QString(art).replace(8, 1, QLatin1Char('\t'))
                             << "InvalidCharacterException Invalid character.";
        QTest::newRow("line break") << QString(art).replace(8, 1, QLatin1Char('\n'))
                                    << "InvalidCharacterException Invalid character.";
        QTest::newRow("digit") << "abandon1"
                               << "InvalidCharacterException Invalid character.";
        QTest::newRow("non-ASCII") << QString::fromUtf8("abandón")
                                   << "InvalidCharacterException Invalid character.";
        // The 24 words are in the list and their count is right, so only the checksum is left to
        // fail: the final 8 bits are 0 where 32 zero bytes need 0x66.
        QTest::newRow("checksum") << QString::fromStdString(repeat("abandon", 23, "abandon"))
                                  << "InvalidChecksum Invalid checksum.";
        QTest::newRow("non-word") << QString(art).replace(QLatin1String("art"), QLatin1String("arts"))
                                  << "InvalidWordException Invalid word.";
        // The first problem from the left is the one reported: here the unknown word ends before
        // the digit is reached, in the next row the digit comes first.
        QTest::newRow("word before a bad character") << "abandon xyzzy ab1 about"
                                                     << "InvalidWordException Invalid word.";
        QTest::newRow("bad character before a word") << "abandon ab1 xyzzy about"
                                                     << "InvalidCharacterException Invalid character.";
        // One word is also a wrong count, yet the word is reported, so the count is judged after
        // the words.
        QTest::newRow("bad word before count") << "xyzzy"
                                               << "InvalidWordException Invalid word.";
        QTest::newRow("empty") << ""
                               << "InvalidWordlistLength Invalid wordlist length.";
        QTest::newRow("spaces") << "     "
                                << "InvalidWordlistLength Invalid wordlist length.";
        QTest::newRow("two words") << "abandon about"
                                   << "InvalidWordlistLength Invalid wordlist length.";
        QTest::newRow("four words") << "abandon abandon abandon abandon"
                                    << "InvalidWordlistLength Invalid wordlist length.";
        // 771 divides by 3, so this is refused for its size: 768 words, the phrase of 1024 bytes,
        // are still accepted.
        QTest::newRow("771 words") << QString::fromStdString(repeat("abandon", 770, "abandon"))
                                   << "InvalidWordlistLength Invalid wordlist length.";
    }
    void decodeRefusals()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, failure);
        QCOMPARE(failureOf(phrase.toStdString()), failure);
    }

    void exceptionsCarryTheCulprit()
    {
        try {
            (void)fromWordlist("abandon\tabout", kEnglish);
            QFAIL("no exception");
        } catch (const InvalidCharacterException &e) {
            QCOMPARE(e.character(), '\t');
        }
        try {
            (void)fromWordlist("abandon Xyzzy about", kEnglish);
            QFAIL("no exception");
        } catch (const InvalidWordException &e) {
            // The exception carries the word in lower case, not in the spelling of the phrase.
            QCOMPARE(e.word(), std::string("xyzzy"));
        }
    }

    void unsupportedLanguage()
    {
        try {
            (void)fromWordlist("abandon abandon about", static_cast<Language>(1));
            QFAIL("no exception");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("fromWordList() - unsupported language."));
        }
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The generated .moc has to be
// included after the class because a class with Q_OBJECT is defined in a .cpp file here.
QTEST_GUILESS_MAIN(TestMnemonicGenerator)
#include "tst_mnemonicgenerator.moc"
