/*
 * Checks the page that restores a wallet from a phrase: which phrases and passwords it accepts,
 * and what saving does. Asking whether a phrase is valid also loads its key into the process-wide
 * generator, so the tests read the held key after the question. init() therefore puts back the
 * home and the 01 key before every row, or one accepted phrase would hide the next refusal.
 */
#include "core/pages/types/importfrommnemonicpage.h"
#include "fixtures/pages/walletpagetestsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pagetest;
using vlywallet::ImportFromMnemonicPage;

class TestImportFromMnemonicPage : public WalletPageTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpHome()); }

    void init()
    {
        QVERIFY(resetHome());
        QVERIFY(holdKey(kKey01Hex));
    }

    void isMnemonicValid_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("valid");
        const QStringList words = kPhrase7f.split(QLatin1Char(' '));
        QTest::newRow("24 words") << kPhrase7f << true;
        QTest::newRow("capital letters") << kPhrase7f.toUpper() << true;
        QTest::newRow("leading space") << (QLatin1Char(' ') + kPhrase7f) << false;
        QTest::newRow("trailing space") << (kPhrase7f + QLatin1Char(' ')) << false;
        QTest::newRow("double space")
            << QString(kPhrase7f).replace(QStringLiteral("legal winner"), QStringLiteral("legal  winner"))
            << false;
        // This row and the next are valid BIP39 phrases of other lengths, so the number of words
        // is the only reason to refuse them.
        QTest::newRow("12 words") << QStringLiteral(
            "legal winner thank year wave sausage worth useful legal winner thank yellow")
                                  << false;
        QTest::newRow("18 words") << QStringLiteral("legal winner thank year wave sausage worth useful legal "
                                                    "winner thank year wave sausage worth useful legal will")
                                  << false;
        // Keeps the first 23 words and replaces the last one with another word from the list, so
        // only the checksum is wrong.
        QTest::newRow("bad checksum")
            << (QStringList(words.mid(0, 23)) << QStringLiteral("legal")).join(QLatin1Char(' ')) << false;
        QTest::newRow("word not in list")
            << (QStringList(words.mid(0, 23)) << QStringLiteral("bitcoins")).join(QLatin1Char(' ')) << false;
        QTest::newRow("empty") << QString() << false;
    }

    void isMnemonicValid()
    {
        QFETCH(QString, phrase);
        QFETCH(bool, valid);
        ImportFromMnemonicPage page(this);
        QCOMPARE(page.isMnemonicValid(phrase), valid);
        // Accepting is setting: the held key follows every accepted phrase, and only those.
        QCOMPARE(heldKeyHex(), valid ? kKey7fHex : kKey01Hex);
        // A word of the phrases stands for them all: none of the phrase may be logged, whether it
        // was accepted or refused.
        QVERIFY(!m_log->anyContains(QStringLiteral("sausage")));
    }

    void isPasswordValid_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        QTest::newRow("8") << QStringLiteral("12345678") << false;
        QTest::newRow("9") << QStringLiteral("123456789") << true;
        QTest::newRow("empty") << QString() << false;
        // Counted in UTF-16 code units: four emoji are eight.
        QTest::newRow("4 emoji") << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600") << false;
        // \U takes exactly eight hex digits, so the final 1 is a character of its own: 4 * 2 + 1 =
        // 9 code units.
        QTest::newRow("4 emoji and 1") << QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F6001") << true;
    }

    void isPasswordValid()
    {
        QFETCH(QString, password);
        QFETCH(bool, valid);
        ImportFromMnemonicPage page(this);
        QCOMPARE(page.isPasswordValid(password), valid);
    }

    void saveWalletFile_data()
    {
        // The second argument is the refused input: the trailing space alone makes the good phrase
        // invalid.
        addSaveWalletFileRows(kPhrase7f, (kPhrase7f + QLatin1Char(' ')),
                              QStringLiteral("Mnemonic is invalid!"), kKey7fHex);
    }

    // The check is shared with the private-key page; the setter passed as a member pointer tells
    // it where to put the input.
    void saveWalletFile() { checkSaveWalletFile(this, *m_home, &ImportFromMnemonicPage::setMnemonic); }
};

QTEST_MAIN(TestImportFromMnemonicPage)
#include "tst_importfrommnemonicpage.moc"
