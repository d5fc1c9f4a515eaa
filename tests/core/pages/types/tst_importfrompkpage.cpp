/*
 * Checks the page that imports a private key, given either as 64 hex digits or as the 56-character
 * text the wallet exports. As a valid text is loaded at once into the process-wide generator, the
 * tests compare the held key with the 01 key that init() sets before every row. Refused texts must
 * change neither that key nor the key file on disk.
 */
#include "core/pages/types/importfrompkpage.h"
#include "fixtures/pages/walletpagetestsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pagetest;
using vlywallet::ImportFromPkPage;
using vlywallet::KeyGenerator;

class TestImportFromPkPage : public WalletPageTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpHome());
        // The private-key text of the 0x80... key, made by the key generator itself.
        QVERIFY(holdKey(kKey80Hex));
        // Made once, before any data function runs, because the rows below are built from it.
        // init() later replaces the held 80 key with the 01 key.
        m_key80Text = QString::fromStdString(KeyGenerator::Instance().GetMultichainPrivateKey());
        QCOMPARE(m_key80Text.size(), 56);
    }

    void init()
    {
        QVERIFY(resetHome());
        QVERIFY(holdKey(kKey01Hex));
    }

    void isPrivateKeyValid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("heldKey");
        const QString hex7f = QString::fromStdString(kKey7fHex);
        const QString key80 = QString::fromStdString(kKey80Hex);
        // A row that expects the 01 key means "refused"; the test derives the expected return
        // value from this, so no row may use the 01 key as valid input.
        const QString unchanged = QString::fromStdString(kKey01Hex);
        QTest::newRow("64 hex digits") << hex7f << hex7f;
        QTest::newRow("64 upper-case hex digits") << hex7f.toUpper() << hex7f;
        QTest::newRow("private-key text") << m_key80Text << key80;
        QTest::newRow("hex with line break") << (hex7f + QLatin1Char('\n')) << unchanged;
        QTest::newRow("text with spaces") << (QLatin1Char(' ') + m_key80Text + QLatin1Char(' ')) << unchanged;
        // 2 + 62 = 64 characters: the length is right, so the "x" has to be noticed.
        QTest::newRow("0x and 62 digits") << (QStringLiteral("0x") + hex7f.left(62)) << unchanged;
        QTest::newRow("63 digits") << hex7f.left(63) << unchanged;
        QTest::newRow("64 non-hex") << QString(64, QLatin1Char('g')) << unchanged;
        // 56 characters is the length of a private-key text, but 0 is not in the Base58 alphabet.
        QTest::newRow("56 not Base58") << QString(56, QLatin1Char('0')) << unchanged;
        QTest::newRow("empty") << QString() << unchanged;
    }

    void isPrivateKeyValid()
    {
        QFETCH(QString, text);
        QFETCH(QString, heldKey);
        ImportFromPkPage page(this);
        QCOMPARE(page.isPrivateKeyValid(text), heldKey != QString::fromStdString(kKey01Hex));
        QCOMPARE(QString::fromStdString(heldKeyHex()), heldKey);
    }

    void saveWalletFile_data()
    {
        // The refused input is the good text with its last character cut off, 55 instead of 56.
        addSaveWalletFileRows(m_key80Text, m_key80Text.left(55), QStringLiteral("Private key is invalid!"),
                              kKey80Hex);
    }

    void saveWalletFile() { checkSaveWalletFile(this, *m_home, &ImportFromPkPage::setPrivateKey); }

    // A slip of one character in a private-key text must not import (and save) another key.
    void aMistypedTextIsRefusedAndNothingIsSaved()
    {
        static const QString kBase58
            = QStringLiteral("123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz");
        // As long as a real key file but of known junk, so that any write to it would show.
        const QByteArray earlier(97, 'e');
        QVERIFY(writeBytes(m_home->defaultKeyFile(), earlier));
        // Steps of five from 0 to 55 try 12 places, the first and the last character among them.
        for (int at = 0; at < m_key80Text.size(); at += 5) {
            QString typo = m_key80Text;
            // Takes the next character of the alphabet, so it always differs: 9 becomes A, and z
            // at index 57 wraps to 58 % 58 = 0, which is 1.
            typo[at] = kBase58[(kBase58.indexOf(m_key80Text[at]) + 1) % kBase58.size()];
            ImportFromPkPage page(this);
            page.setPrivateKey(typo);
            // Nine characters satisfy the password rule, so only the key can be the reason for the
            // refusal.
            page.setPassword(QStringLiteral("123456789"));
            QSignalSpy errors(&page, &ImportFromPkPage::error);
            QVERIFY2(!page.saveWalletFile(), qPrintable(typo));
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Private key is invalid!"));
            QCOMPARE(heldKeyHex(), kKey01Hex);
        }
        QCOMPARE(fileBytes(m_home->defaultKeyFile()), earlier);
    }

    void isPasswordValidNeedsNineCharacters()
    {
        ImportFromPkPage page(this);
        QVERIFY(!page.isPasswordValid(QStringLiteral("12345678")));
        QVERIFY(page.isPasswordValid(QStringLiteral("123456789")));
    }

private:
    QString m_key80Text;
};

QTEST_MAIN(TestImportFromPkPage)
#include "tst_importfrompkpage.moc"
