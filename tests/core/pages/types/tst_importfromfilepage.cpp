/*
 * Drives the page that opens a key file in its two uses: without a URL it opens the default key
 * file, and with one it imports the chosen file over the default. Before every test row the home
 * is reset and the 01 key is held, so a change of key can be seen. The tests then put files in
 * place, set URL and password, and call isKeyFileOpened(). Its outcome is read from the return
 * value, the error and OpenMainMenu signals, the held key and the bytes on disk, which have to
 * tell the same story.
 */
#include "core/pages/types/importfromfilepage.h"
#include "fixtures/files/fileprobe.h"
#include "fixtures/pages/walletpagetestsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>
#include <sys/stat.h>

using namespace pagetest;
using vlywallet::ImportFromFilePage;

class TestImportFromFilePage : public WalletPageTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpHome());
        // Without its temporary folder the import tests would have nowhere to put a chosen file,
        // so the whole run stops here.
        QVERIFY(m_chosen.isValid());
    }

    void init()
    {
        QVERIFY(resetHome());
        // This is the baseline key: a refused file must leave it held, and no test file contains
        // it.
        QVERIFY(holdKey(kKey01Hex));
    }

    void haveKeyFileInDefaultLocation_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");
        // Empty content stands for no file at all, as the test then writes nothing.
        QTest::newRow("missing") << QByteArray() << false;
        // 64 + 1 + 31 = 96 bytes: the colon is in place but the file is one byte short.
        QTest::newRow("96 bytes") << (QByteArray(64, 'a') + ':' + QByteArray(31, 'b')) << false;
        // 10 + 1 + 86 = 97 bytes: the length is right, so only the place of the colon can refuse
        // it.
        QTest::newRow("colon at 10") << (QByteArray(10, 'a') + ':' + QByteArray(86, 'b')) << false;
        // 64 + 1 + 32 = 97 bytes with the colon at index 64. The letters are no real key, so this
        // check looks at the shape and not at the content.
        QTest::newRow("key file shape") << (QByteArray(64, 'a') + ':' + QByteArray(32, 'b')) << true;
    }

    void haveKeyFileInDefaultLocation()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, valid);
        if (!content.isEmpty())
            QVERIFY(writeBytes(m_home->defaultKeyFile(), content));
        ImportFromFilePage page(this);
        QCOMPARE(page.haveKeyFileInDefaultLocation(), valid);
    }

    // Both screens: the open-wallet screen leaves fileUrl empty, the import screen sets it.
    void refusals_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // Passes the shape check but was never made from a key and password, so it has to fail
        // later, with the password message.
        const QByteArray shapeOnly = QByteArray(64, 'a') + ':' + QByteArray(32, 'b');
        for (const bool chosen : {false, true}) {
            const char *screen = chosen ? "import" : "open";
            QTest::addRow("%s: no file", screen) << chosen << QByteArray() << QStringLiteral("right password")
                                                 << QStringLiteral("Key file is invalid!");
            QTest::addRow("%s: malformed file", screen)
                << chosen << QByteArray("not a key file") << QStringLiteral("right password")
                << QStringLiteral("Key file is invalid!");
            // The content "key" is a marker: the test writes a real key file under "right
            // password" for it, not these three bytes.
            QTest::addRow("%s: wrong password", screen)
                << chosen << QByteArray("key") << QStringLiteral("wrong password")
                << QStringLiteral("Password is invalid!");
            QTest::addRow("%s: damaged payload", screen)
                << chosen << shapeOnly << QStringLiteral("right password")
                << QStringLiteral("Password is invalid!");
        }
    }

    void refusals()
    {
        QFETCH(bool, chosen);
        QFETCH(QByteArray, content);
        QFETCH(QString, password);
        QFETCH(QString, message);
        const QString chosenPath = m_chosen.filePath(QStringLiteral("chosen.keys"));
        // The chosen folder lasts for the whole run, so a file left by an earlier row would spoil
        // the "no file" row.
        QFile::remove(chosenPath);
        const QString path = chosen ? chosenPath : m_home->defaultKeyFile();
        if (content == "key")
            QVERIFY(writeKeyFile(path, kKey7fHex, QStringLiteral("right password")));
        else if (!content.isEmpty())
            QVERIFY(writeBytes(path, content));
        // A good default file stands beside the chosen one. If a missing chosen file made the page
        // fall back to it, the error would name the password instead of the file.
        if (chosen)
            QVERIFY(writeKeyFile(m_home->defaultKeyFile(), kKey80Hex, QStringLiteral("default password")));
        // Both files are read before the call so that they can be compared byte for byte
        // afterwards. On the open screen both paths are the same file.
        const QByteArray defaultBefore = fileBytes(m_home->defaultKeyFile());
        const QByteArray fileBefore = fileBytes(path);

        ImportFromFilePage page(this);
        if (chosen)
            page.setFileUrl(QUrl::fromLocalFile(path));
        page.setPassword(password);
        // The spies must be attached before the call, since they record only what is emitted
        // later.
        QSignalSpy errors(&page, &ImportFromFilePage::error);
        QSignalSpy opened(&page, &ImportFromFilePage::OpenMainMenu);

        QVERIFY(!page.isKeyFileOpened());

        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), message);
        QCOMPARE(opened.count(), 0);
        // The held key must change only after the file was decrypted, so a refusal leaves the 01
        // key.
        QCOMPARE(heldKeyHex(), kKey01Hex);
        QCOMPARE(fileBytes(m_home->defaultKeyFile()), defaultBefore);
        QCOMPARE(fileBytes(path), fileBefore);
    }

    void openingTheDefaultKeyFileKeepsIt_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("long") << QStringLiteral("a long password");
        // Opening accepts any password length, the empty one too.
        QTest::newRow("short") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
    }

    void openingTheDefaultKeyFileKeepsIt()
    {
        QFETCH(QString, password);
        QVERIFY(writeKeyFile(m_home->defaultKeyFile(), kKey7fHex, password));
        const QByteArray before = fileBytes(m_home->defaultKeyFile());
        ImportFromFilePage page(this);
        page.setPassword(password);
        QSignalSpy errors(&page, &ImportFromFilePage::error);
        QSignalSpy opened(&page, &ImportFromFilePage::OpenMainMenu);

        QVERIFY(page.isKeyFileOpened());

        QCOMPARE(opened.count(), 1);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(heldKeyHex(), kKey7fHex);
        // Opening must not write the file again, not even with the same key and password.
        QCOMPARE(fileBytes(m_home->defaultKeyFile()), before);
    }

    void importingAChosenFileReplacesTheDefaultOne()
    {
        const QString chosen = m_chosen.filePath(QStringLiteral("backup.keys"));
        QVERIFY(writeKeyFile(chosen, kKey7fHex, QStringLiteral("backup password")));
        // The default file holds another key under another password, so the checks can tell which
        // of the two files was loaded and which was saved.
        QVERIFY(writeKeyFile(m_home->defaultKeyFile(), kKey80Hex, QStringLiteral("old password")));
        const QByteArray chosenBefore = fileBytes(chosen);
        ImportFromFilePage page(this);
        page.setFileUrl(QUrl::fromLocalFile(chosen));
        page.setPassword(QStringLiteral("backup password"));
        QSignalSpy opened(&page, &ImportFromFilePage::OpenMainMenu);

        QVERIFY(page.isKeyFileOpened());

        QCOMPARE(opened.count(), 1);
        QCOMPARE(heldKeyHex(), kKey7fHex);
        // The imported key is saved under the password that opened the chosen file, and that file
        // itself stays as it was.
        QCOMPARE(keyFileKeyHex(m_home->defaultKeyFile(), QStringLiteral("backup password")), kKey7fHex);
        QCOMPARE(fileBytes(chosen), chosenBefore);
        // The replaced wallet's key is kept beside it.
        const QStringList backups = keyFileBackups(m_home->dataFolder());
        QCOMPARE(backups.size(), 1);
        // The backup still opens with its old password, so the replaced wallet can be recovered.
        QCOMPARE(keyFileKeyHex(m_home->dataFolder() + QLatin1Char('/') + backups.constFirst(),
                               QStringLiteral("old password")),
                 kKey80Hex);
    }

    void importWhoseWriteFailsPartWayKeepsTheDefaultFile()
    {
        const QString chosen = m_chosen.filePath(QStringLiteral("backup.keys"));
        QVERIFY(writeKeyFile(chosen, kKey7fHex, QStringLiteral("backup password")));
        QVERIFY(writeKeyFile(m_home->defaultKeyFile(), kKey80Hex, QStringLiteral("old password")));
        const QByteArray defaultBefore = fileBytes(m_home->defaultKeyFile());
        ImportFromFilePage page(this);
        page.setFileUrl(QUrl::fromLocalFile(chosen));
        page.setPassword(QStringLiteral("backup password"));
        QSignalSpy errors(&page, &ImportFromFilePage::error);
        QSignalSpy opened(&page, &ImportFromFilePage::OpenMainMenu);

        // Starts as true, so the check below passes only if the call really returned false.
        bool imported = true;
        {
            // 40 bytes is less than the 97 of a key file, so the write starts but cannot finish.
            // The block ends the limit's lifetime before the checks run.
            FileSizeLimit limit(40);
            QVERIFY(limit.isValid(40));
            imported = page.isKeyFileOpened();
        }

        QVERIFY(!imported);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Failed to save imported keyfile!"));
        QCOMPARE(opened.count(), 0);
        QCOMPARE(fileBytes(m_home->defaultKeyFile()), defaultBefore);
        // Neither a half-written file nor a backup may stay beside the default file after the
        // failure.
        QCOMPARE(folderEntries(m_home->dataFolder()), QStringList {QStringLiteral("vlywallet.keys")});
    }

    // Opening a FIFO waits for a writer; the page must refuse it at once instead.
    void aFileThatIsNotARegularFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("default key file") << false;
        QTest::newRow("chosen file") << true;
    }

    void aFileThatIsNotARegularFileIsRefusedAtOnce()
    {
        QFETCH(bool, chosen);
        const QString path
            = chosen ? m_chosen.filePath(QStringLiteral("pipe.keys")) : m_home->defaultKeyFile();
        // mkfifo fails if the path already exists, so anything there is removed first.
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        ImportFromFilePage page(this);
        if (chosen)
            page.setFileUrl(QUrl::fromLocalFile(path));
        page.setPassword(QStringLiteral("pw"));
        QSignalSpy errors(&page, &ImportFromFilePage::error);

        // The outcome has two levels: an empty optional means that the call did not come back by
        // itself, while a value is what the page returned. So the optional is checked before it is
        // read.
        const std::optional<bool> opened
            = testfiles::callWithoutHanging(path, [&page] { return page.isKeyFileOpened(); });
        QVERIFY2(opened, "opening a FIFO as the key file waits for a writer");
        QVERIFY(!*opened);

        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Key file is invalid!"));
        QCOMPARE(heldKeyHex(), kKey01Hex);
        // The chosen folder is shared by the later tests, so the pipe must not stay in it.
        QFile::remove(path);
    }

    void importFailingToSaveKeepsTheLoadedKey()
    {
        const QString chosen = m_chosen.filePath(QStringLiteral("backup.keys"));
        QVERIFY(writeKeyFile(chosen, kKey7fHex, QStringLiteral("backup password")));
        // With the data folder gone, reading the chosen file still works but saving the default
        // one cannot.
        QVERIFY(m_home->removeDataFolder());
        ImportFromFilePage page(this);
        page.setFileUrl(QUrl::fromLocalFile(chosen));
        page.setPassword(QStringLiteral("backup password"));
        QSignalSpy errors(&page, &ImportFromFilePage::error);
        QSignalSpy opened(&page, &ImportFromFilePage::OpenMainMenu);

        QVERIFY(!page.isKeyFileOpened());

        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Failed to save imported keyfile!"));
        QCOMPARE(opened.count(), 0);
        // Decryption succeeded before the save failed, so the imported key stays held although the
        // call returned false. This differs from a refused file, which leaves the 01 key.
        QCOMPARE(heldKeyHex(), kKey7fHex);
        QVERIFY(!QFile::exists(m_home->defaultKeyFile()));
    }

    void aUrlThatIsNoLocalFileIsAnInvalidKeyFile()
    {
        // This default file would open with the password given below, so a page that took the
        // unusable URL for "no URL" would succeed and fail the test.
        QVERIFY(writeKeyFile(m_home->defaultKeyFile(), kKey7fHex, QStringLiteral("pw")));
        ImportFromFilePage page(this);
        page.setFileUrl(QUrl(QStringLiteral("https://127.0.0.1/vlywallet.keys")));
        page.setPassword(QStringLiteral("pw"));
        QSignalSpy errors(&page, &ImportFromFilePage::error);
        QVERIFY(!page.isKeyFileOpened());
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Key file is invalid!"));
        QCOMPARE(heldKeyHex(), kKey01Hex);
    }

private:
    // Stands for a place outside the wallet's home. It lives as long as the test object and
    // removes its folder when destroyed.
    QTemporaryDir m_chosen;
};

QTEST_MAIN(TestImportFromFilePage)
#include "tst_importfromfilepage.moc"
