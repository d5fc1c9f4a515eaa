/*
 * Checks the page that creates a wallet: its constructor makes a key and shows the phrase, and
 * createNewWallet() saves the key of the phrase then shown. The key lives in a process-wide
 * generator that other pages change too, so several tests swap the held key between construction
 * and saving. Results are read from the signals, the log, the held key and the key file, which is
 * opened again with its password. Failure tests also demand that an earlier key file survives
 * unchanged.
 */
#include "core/pages/types/newwalletpage.h"
#include "fixtures/pages/walletpagetestsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pagetest;
using vlywallet::KeyGenerator;
using vlywallet::NewWalletPage;

class TestNewWalletPage : public WalletPageTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpHome()); }

    void init() { QVERIFY(resetHome()); }

    void constructionMakesAKeyAndShowsItsPhrase()
    {
        NewWalletPage page;
        const QString phrase = page.mnemonic();
        QCOMPARE(phrase.split(QLatin1Char(' ')).size(), 24);
        QCOMPARE(QString::fromStdString(KeyGenerator::Instance().GetMnemonic()), phrase);
        QVERIFY(page.password().isEmpty());
        QVERIFY(!page.walletFileCreated());
        // Counted before the second page is made, since that page initializes entropy of its own.
        QCOMPARE(m_log->count(QStringLiteral("VERB"), QStringLiteral("Entropy initialized successfully!")),
                 1);

        // Every page makes its own key.
        NewWalletPage second;
        QVERIFY(second.mnemonic() != phrase);
        // Four words in a row are enough to recognize the phrase; they must not be in the log
        // after both pages were built.
        QVERIFY(!m_log->anyContains(phrase.section(QLatin1Char(' '), 0, 3)));
    }

    void createNewWalletSavesTheShownPhrasesKey_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("nine characters") << QStringLiteral("123456789");
        // The length rule belongs to the screen.
        QTest::newRow("eight characters") << QStringLiteral("12345678");
        QTest::newRow("empty") << QString();
    }

    void createNewWalletSavesTheShownPhrasesKey()
    {
        QFETCH(QString, password);
        NewWalletPage page;
        // Read directly after construction, while the generator still holds the key this page
        // made.
        const std::string key = heldKeyHex();
        page.setPassword(password);
        QSignalSpy created(&page, &NewWalletPage::walletFileCreatedChanged);
        QSignalSpy opened(&page, &NewWalletPage::OpenMainMenu);

        page.createNewWallet();

        QCOMPARE(opened.count(), 1);
        QCOMPARE(created.count(), 1);
        QVERIFY(page.walletFileCreated());
        // Opening the file again with the password proves that it holds the right key, which a
        // check that the file exists would not.
        QCOMPARE(keyFileKeyHex(m_home->defaultKeyFile(), password), key);
        QCOMPARE(heldKeyHex(), key);
        QCOMPARE(m_log->count(QStringLiteral("VERB"), QStringLiteral("New wallet file created")), 1);
    }

    void createNewWalletAfterAnImportSavesTheShownPhrase()
    {
        NewWalletPage page;
        page.setMnemonic(kPhrase7f);
        // An import page accepted another key, then failed on its password.
        QVERIFY(holdKey(kKey80Hex));
        page.setPassword(QStringLiteral("password1"));

        page.createNewWallet();

        QVERIFY(page.walletFileCreated());
        // The saved key comes from the shown phrase and not from whatever the generator held, or
        // the user would write down words for a different wallet.
        QCOMPARE(keyFileKeyHex(m_home->defaultKeyFile(), QStringLiteral("password1")), kKey7fHex);
        QCOMPARE(heldKeyHex(), kKey7fHex);
    }

    void createNewWalletReplacesAnExistingKeyFile()
    {
        QVERIFY(writeKeyFile(m_home->defaultKeyFile(), kKey80Hex, QStringLiteral("old password")));
        NewWalletPage page;
        page.setMnemonic(kPhrase7f);
        page.setPassword(QStringLiteral("new password"));

        page.createNewWallet();

        QVERIFY(page.walletFileCreated());
        QCOMPARE(keyFileKeyHex(m_home->defaultKeyFile(), QStringLiteral("new password")), kKey7fHex);
        // 97 bytes is one key file, so the new content replaced the old and was not added to it.
        QCOMPARE(fileBytes(m_home->defaultKeyFile()).size(), 97);
        // The earlier wallet's key file is kept whole beside the new one, and the log names it.
        const QStringList backups = keyFileBackups(m_home->dataFolder());
        QCOMPARE(backups.size(), 1);
        const QString backup = m_home->dataFolder() + QLatin1Char('/') + backups.constFirst();
        QCOMPARE(keyFileKeyHex(backup, QStringLiteral("old password")), kKey80Hex);
        // The backup holds a key as well, so only its owner may read or write it.
        QCOMPARE(modeOf(backup), 0600);
        QCOMPARE(m_log->count(QStringLiteral("INFO"), backups.constFirst()), 1);
    }

    void createNewWalletFailureIsReported_data()
    {
        QTest::addColumn<bool>("withDataFolder");
        QTest::addColumn<QString>("phrase");
        // Tells whether the phrase is good enough to be loaded before saving fails; the held key
        // then changes although no wallet was created.
        QTest::addColumn<bool>("keyChanges");
        // With true the file in the way is a real key file, which has to be backed up; with false
        // it is 97 bytes of junk.
        QTest::addColumn<bool>("earlierKey");
        QTest::addColumn<qint64>("sizeLimit");
        // The rows that do not test a size limit pass -1.
        QTest::newRow("no data folder") << false << kPhrase7f << true << false << qint64(-1);
        QTest::newRow("phrase edited into no phrase")
            << true << QStringLiteral("not a phrase") << false << false << qint64(-1);
        QTest::newRow("empty phrase") << true << QString() << false << false << qint64(-1);
        // As on a full disk: neither the backup nor the new file can be written whole.
        QTest::newRow("write fails part-way over another key")
            << true << kPhrase7f << true << true << qint64(40);
        QTest::newRow("write fails part-way over junk") << true << kPhrase7f << true << false << qint64(40);
        // Not even the first byte can be written here, while the rows with 40 stop inside the 97
        // bytes.
        QTest::newRow("nothing can be written") << true << kPhrase7f << true << true << qint64(0);
    }

    void createNewWalletFailureIsReported()
    {
        QFETCH(bool, withDataFolder);
        QFETCH(QString, phrase);
        QFETCH(bool, keyChanges);
        QFETCH(bool, earlierKey);
        QFETCH(qint64, sizeLimit);
        if (!withDataFolder)
            QVERIFY(m_home->removeDataFolder());
        else if (earlierKey)
            QVERIFY(writeKeyFile(m_home->defaultKeyFile(), kKey5aHex, QStringLiteral("old password")));
        else
            QVERIFY(writeBytes(m_home->defaultKeyFile(), QByteArray(97, 'x')));
        const QByteArray earlierFile = fileBytes(m_home->defaultKeyFile());
        NewWalletPage page;
        // Must come after the page, whose constructor puts its own key into the generator. The 80
        // key then shows whether the phrase was loaded.
        QVERIFY(holdKey(kKey80Hex));
        page.setMnemonic(phrase);
        page.setPassword(QStringLiteral("password1"));
        // Set to true by hand so that the failure has to turn it back; the spy is attached
        // afterwards and counts only that change.
        page.setWalletFileCreated(true);
        QSignalSpy created(&page, &NewWalletPage::walletFileCreatedChanged);
        QSignalSpy opened(&page, &NewWalletPage::OpenMainMenu);
        QSignalSpy errors(&page, &NewWalletPage::error);

        {
            // The limit covers just the call; the block ends its lifetime before the results are
            // checked.
            FileSizeLimit limit(sizeLimit);
            QVERIFY(limit.isValid(sizeLimit));
            page.createNewWallet();
        }

        QCOMPARE(created.count(), 1);
        QVERIFY(!page.walletFileCreated());
        QCOMPARE(opened.count(), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Failed to save wallet file!"));
        QCOMPARE(m_log->count(QStringLiteral("FATAL"), QStringLiteral("Failed to save/create wallet file!")),
                 1);
        // A valid phrase is loaded before the save is tried, so its 7f key stays held. A bad
        // phrase never gets that far and leaves the 80 key.
        QCOMPARE(heldKeyHex(), keyChanges ? kKey7fHex : kKey80Hex);
        if (withDataFolder) {
            // The earlier key file byte for byte, with nothing left beside it.
            QCOMPARE(fileBytes(m_home->defaultKeyFile()), earlierFile);
            QCOMPARE(folderEntries(m_home->dataFolder()), QStringList {QStringLiteral("vlywallet.keys")});
        } else {
            // With no data folder the page must report the failure and not leave a key file
            // behind.
            QVERIFY(!QFile::exists(m_home->defaultKeyFile()));
        }
    }

    void propertiesNotifyOnEveryWrite()
    {
        NewWalletPage page;
        QSignalSpy password(&page, &NewWalletPage::passwordChanged);
        QSignalSpy mnemonic(&page, &NewWalletPage::mnemonicChanged);
        page.setPassword(QStringLiteral("a"));
        // Writing the same value again still notifies, so two calls give two signals.
        page.setPassword(QStringLiteral("a"));
        page.setMnemonic(page.mnemonic());
        QCOMPARE(password.count(), 2);
        QCOMPARE(mnemonic.count(), 1);
        // Goes through the meta-object by name, as QML does; setProperty returns true only for a
        // declared property that took the value.
        QVERIFY(page.setProperty("password", QStringLiteral("from qml")));
        QCOMPARE(page.password(), QStringLiteral("from qml"));
    }
};

QTEST_MAIN(TestNewWalletPage)
#include "tst_newwalletpage.moc"
