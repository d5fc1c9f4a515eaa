/*
 * Pins the key file format and how key files are saved, loaded, replaced and backed up. A file is
 * 97 bytes: 64 hex digits of a check value, ':' and 32 cipher bytes. The tests share one
 * process-wide key and one temporary home, so state carries over from test to test except for the
 * default key file, which init() removes. A typical test holds a key, saves it, puts a new key in
 * its place and loads the file, so the comparison cannot pass on the key still held. Failure tests
 * check that the held key or the earlier file is unchanged.
 */
#include "common/hex.h"
#include "core/crypto/sha256.h"
#include "core/entropycryptor.h"
#include "core/keyfile.h"
#include "core/keyfilebackup.h"
#include "core/keygenerator.h"
#include "fixtures/files/fileprobe.h"
#include "fixtures/home/temporaryhome.h"
#include "fixtures/pages/walletpagetestsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <utility>

using pagetest::keyFileBackups;
using testfiles::callWithoutHanging;
using testfiles::FileSizeLimit;
using testfiles::folderEntries;
using testfiles::modeOf;
using testfiles::readAll;
using vlywallet::BytesToHex;
using vlywallet::HexToBytes;
using vlywallet::KeyFileBackup;
using vlywallet::KeyGenerator;
using vlywallet::secure_bytes_t;

namespace {

const char kKey[] = "283d01856115b7970b622eaa6daff2b9ece30f1b66927592f6ea70325929102b";
// Key files for kKey made outside the wallet (openssl enc -aes-256-cbc -nopad with the key
// file's initialisation vector): any build must read them, and write the same bytes.
const char kCheckValue[] = "a0509a5b88763e5d836343712262410a03283d2701236d7efd8a452c4db8f74f";
// Both files hold the same key and so the same check value; only the cipher depends on the
// password.
const char kCipherForPassword[] = "a5d46f97c19aed3518992b648aee2ec1932eaf49665456c4734eda0adf2c312b";
const char kCipherForEmptyPassword[] = "caddff49a5a2b42fc6714f6643c909d0b59a569e33e78f5b5d18b8202697b045";
const QString kPassword = QStringLiteral("correct horse battery");

// KeyFile saves the key held here and loads into it. No test gets a fresh instance, so a test that
// depends on the key sets it first.
KeyGenerator &keys()
{
    return KeyGenerator::Instance();
}

// Builds a whole key file: the check value stays as text, the cipher goes in as raw bytes, 64 + 1
// + 32 = 97. The size is passed along because raw bytes may include zeros, at which a plain C
// string would end.
QByteArray keyFileBytes(const char *cipherHex)
{
    const secure_bytes_t cipher = HexToBytes(cipherHex);
    return QByteArray(kCheckValue) + ':'
        + QByteArray(reinterpret_cast<const char *>(cipher.data()), static_cast<int>(cipher.size()));
}

// Truncates first, since data rows reuse one path and a shorter content must not keep the tail of
// a longer one. A short write counts as failure.
bool writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

class TestKeyFile : public QObject
{
    Q_OBJECT

private:
    // The default paths of KeyFile lie inside this home, as paths() checks.
    vlywallet::testing::TemporaryHome m_home;
    QString m_dataFolder;

    void removeKeyFile() { QFile::remove(KeyFile::GetKeyFilePath()); }

private Q_SLOTS:
    // The data folder has to be made here because saving does not make it, as missingDataFolder()
    // shows.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_dataFolder = m_home.dataFolder();
        QVERIFY(QDir().mkpath(m_dataFolder));
    }

    // Runs before each data row too, so each starts without a key file. Backups are not removed: a
    // test that makes one deletes it at its end, or later checks that list the folder would find
    // it.
    void init() { removeKeyFile(); }

    // Must run first: the process-wide key is still unset here.
    void saveWithoutAKeyFails()
    {
        // Overwriting is allowed and the folder exists, which leaves the missing key as the reason
        // for the refusal.
        QVERIFY(!KeyFile::SaveNewKeyFile(kPassword, true));
        QVERIFY(!QFile::exists(KeyFile::GetKeyFilePath()));
    }

    void paths()
    {
        QCOMPARE(KeyFile::GetAppHomePath(), m_home.path() + QStringLiteral("/.vlywallet"));
        QCOMPARE(KeyFile::GetKeyFilePath(), m_dataFolder + QStringLiteral("/vlywallet.keys"));
    }

    void writesTheKnownFile_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("password") << kPassword << keyFileBytes(kCipherForPassword);
        QTest::newRow("empty password") << QString() << keyFileBytes(kCipherForEmptyPassword);
    }
    // Nothing random goes into a file: the same key and password give the same bytes each time,
    // which is why whole files can be compared with fixed ones.
    void writesTheKnownFile()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, content);
        QVERIFY(keys().InitPrivateKey(std::string(kKey)));
        QVERIFY(KeyFile::CreateKeyFile(true));
        QVERIFY(KeyFile::SaveNewKeyFile(password, true));
        const QByteArray written = readAll(KeyFile::GetKeyFilePath());
        QCOMPARE(written.size(), 97);
        QCOMPARE(written.at(64), ':');
        // Lowercase matters: malformedFiles() shows that a check value in capitals does not load.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$"))
                    .match(QString::fromLatin1(written.left(64)))
                    .hasMatch());
        QCOMPARE(written, content);
        QCOMPARE(modeOf(KeyFile::GetKeyFilePath()), 0600);
    }

    void readsTheKnownFile_data() { writesTheKnownFile_data(); }
    void readsTheKnownFile()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, content);
        // Not the default key file: validity check and load work on the path they are given.
        const QString path = m_home.filePath(QStringLiteral("picked.keys"));
        QVERIFY(writeAll(path, content));
        QVERIFY(KeyFile::IsKeyFilePathValid(path));
        // Replaces kKey, which an earlier test may have left in place, so that only the load can
        // bring it back.
        QVERIFY(keys().InitNew());
        QVERIFY(KeyFile::LoadKeyFile(password, path));
        QCOMPARE(BytesToHex(keys().GetEntropy()), std::string(kKey));
    }

    void roundTripOfNewKeys_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("ascii") << kPassword;
        QTest::newRow("empty") << QString();
        // Saving and loading must turn these characters into the same bytes, or the password would
        // no longer fit its own file.
        QTest::newRow("non-ASCII") << QStringLiteral("pässwörd ключ 鍵");
    }
    void roundTripOfNewKeys()
    {
        QFETCH(QString, password);
        QVERIFY(keys().InitNew());
        const secure_bytes_t saved = keys().GetEntropy();
        const std::string address = keys().GetAddress();
        QVERIFY(KeyFile::CreateKeyFile(true));
        QVERIFY(KeyFile::SaveNewKeyFile(password, true));
        QVERIFY(KeyFile::IsKeyFilePathValid(KeyFile::GetKeyFilePath()));
        const QByteArray written = readAll(KeyFile::GetKeyFilePath());
        // The check value is the SHA-256 of the raw key bytes, written as hex. The password has no
        // part in it, so it also tells whether two files hold the same key.
        QCOMPARE(written.left(64), QByteArray::fromStdString(SHA256::bytesToHexHash(saved)));

        QVERIFY(keys().InitNew());
        QVERIFY(KeyFile::LoadKeyFile(password, KeyFile::GetKeyFilePath()));
        QCOMPARE(keys().GetEntropy(), saved);
        // The address must follow the loaded key; one left over from the InitNew() above would
        // differ.
        QCOMPARE(keys().GetAddress(), address);
    }

    void wrongPasswordKeepsTheKey_data()
    {
        QTest::addColumn<QString>("wrong");
        // Differs from the right password only in the case of its last letter.
        QTest::newRow("other") << QStringLiteral("correct horse batterY");
        QTest::newRow("empty") << QString();
        // A trailing space counts: passwords are not trimmed.
        QTest::newRow("longer") << kPassword + QLatin1Char(' ');
    }
    void wrongPasswordKeepsTheKey()
    {
        QFETCH(QString, wrong);
        QVERIFY(keys().InitPrivateKey(std::string(kKey)));
        QVERIFY(KeyFile::SaveNewKeyFile(kPassword, true));
        QVERIFY(keys().InitNew());
        const secure_bytes_t held = keys().GetEntropy();
        // The phrase is compared as well as the entropy, so a failed load cannot leave the two
        // belonging to different keys.
        const std::string phrase = keys().GetMnemonic();
        QVERIFY(!KeyFile::LoadKeyFile(wrong, KeyFile::GetKeyFilePath()));
        QCOMPARE(keys().GetEntropy(), held);
        QCOMPARE(keys().GetMnemonic(), phrase);
    }

    // Files of the wrong shape are not valid; files of the right shape but wrong content are
    // valid yet do not load. Neither changes the held key.
    void malformedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");
        const QByteArray good = keyFileBytes(kCipherForPassword);
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("96 bytes") << good.left(96) << false;
        QTest::newRow("98 bytes") << good + 'x' << false;
        // Begins with a complete good file, so looking at the first 97 bytes alone would not be
        // enough to refuse it.
        QTest::newRow("huge") << good + QByteArray(1 << 20, 'x') << false;
        QTest::newRow("no separator") << QByteArray(97, 'a') << false;
        QByteArray early = good;
        early[10] = ':';
        // The separator at 64 is still there and the length is right; the additional ':' before it
        // makes the file invalid.
        QTest::newRow("separator at 10") << early << false;
        // The inserted byte moves ':' from 64 to 65, and left(97) drops the last cipher byte so
        // that the length still fits.
        QTest::newRow("separator at 65") << QByteArray(good).insert(0, 'a').left(97) << false;
        QByteArray flipped = good;
        // The cipher starts at 65, so this is its byte 15. One changed bit there keeps the shape
        // but decrypts to a key that no longer matches the check value.
        flipped[80] = static_cast<char>(flipped[80] ^ 0x01);
        QTest::newRow("cipher byte flipped") << flipped << true;
        QTest::newRow("check value in capitals") << good.left(64).toUpper() + good.mid(64) << true;
        QTest::newRow("arbitrary bytes around the separator")
            << QByteArray(64, 'q') + ':' + QByteArray(32, '\xff') << true;
        // A right check value is not enough by itself: the key decrypted from the cipher has to
        // match it.
        QTest::newRow("all zero cipher of the right check value")
            << QByteArray(kCheckValue) + ':' + QByteArray(32, '\0') << true;
    }
    void malformedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, valid);
        const QString path = m_home.filePath(QStringLiteral("malformed.keys"));
        QVERIFY(writeAll(path, content));
        QCOMPARE(KeyFile::IsKeyFilePathValid(path), valid);
        // The check by path and the check by file must agree on each row.
        QCOMPARE(KeyFile::IsKeyFileValid(QFile(path)), valid);
        QVERIFY(keys().InitNew());
        const secure_bytes_t held = keys().GetEntropy();
        QVERIFY(!KeyFile::LoadKeyFile(kPassword, path));
        QCOMPARE(keys().GetEntropy(), held);
    }

    void missingFileIsNeitherValidNorLoaded()
    {
        const QString path = m_home.filePath(QStringLiteral("absent.keys"));
        QVERIFY(!KeyFile::IsKeyFilePathValid(path));
        QVERIFY(!KeyFile::LoadKeyFile(kPassword, path));
        QVERIFY(!KeyFile::IsKeyFilePathValid(m_dataFolder)); // a folder
    }

    void aFileWithAnInvalidKeyDoesNotLoad()
    {
        // Right password and check value, but the key is 0: refused, the held key stays.
        const secure_bytes_t zero(32, 0);
        const QString path = m_home.filePath(QStringLiteral("zero.keys"));
        // Written through the cryptor directly, so the key does not have to be accepted by
        // KeyGenerator first.
        QVERIFY(vlywallet::EntropyCryptor::SaveEntropy(zero, QFile(path), kPassword.toStdString()));
        QVERIFY(KeyFile::IsKeyFilePathValid(path));
        QVERIFY(keys().InitNew());
        const secure_bytes_t held = keys().GetEntropy();
        QVERIFY(!KeyFile::LoadKeyFile(kPassword, path));
        QCOMPARE(keys().GetEntropy(), held);
    }

    void overwriteFlag()
    {
        QVERIFY(keys().InitNew());
        QVERIFY(KeyFile::CreateKeyFile(false));
        QVERIFY(QFile::exists(KeyFile::GetKeyFilePath()));
        QCOMPARE(modeOf(KeyFile::GetKeyFilePath()), 0600);
        // The file just created already counts as existing, although no key has been saved into
        // it.
        QVERIFY(!KeyFile::CreateKeyFile(false));
        QVERIFY(KeyFile::SaveNewKeyFile(kPassword, true));
        const QByteArray first = readAll(KeyFile::GetKeyFilePath());

        // A new key makes an unwanted overwrite visible: the old key with the same password would
        // give the same bytes.
        QVERIFY(keys().InitNew());
        QVERIFY(!KeyFile::SaveNewKeyFile(kPassword, false));
        QCOMPARE(readAll(KeyFile::GetKeyFilePath()), first);

        // Creating never empties an existing key file: the save that follows replaces it whole.
        QVERIFY(KeyFile::CreateKeyFile(true));
        QCOMPARE(readAll(KeyFile::GetKeyFilePath()), first);
        // Another key is held by now, yet creating alone makes no backup; that is left to the save
        // that replaces the file.
        QVERIFY(keyFileBackups(m_dataFolder).isEmpty());
    }

    // A different key never replaces a valid key file without a trace: the old file is kept
    // beside it, owner-only, named after the second of the save, and the log names it.
    void anotherKeyKeepsTheEarlierFile()
    {
        QVERIFY(keys().InitPrivateKey(std::string(kKey)));
        QVERIFY(KeyFile::SaveNewKeyFile(kPassword, true));
        const QByteArray earlier = readAll(KeyFile::GetKeyFilePath());
        // Installed after the first save, so the lines examined below come from replacing the file
        // and from the loads after it.
        const auto log = testlog::installMemorySink();
        QVERIFY(keys().InitNew());
        const std::string newKey = BytesToHex(keys().GetEntropy());

        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(KeyFile::CreateKeyFile(true));
        QVERIFY(KeyFile::SaveNewKeyFile(QStringLiteral("another password"), true));
        const QDateTime after = QDateTime::currentDateTime();

        const QStringList backups = keyFileBackups(m_dataFolder);
        QCOMPARE(backups.size(), 1);
        const QRegularExpressionMatch name
            = QRegularExpression(QStringLiteral("^vlywallet\\.keys\\.(\\d{8}-\\d{6})\\.bak$"))
                  .match(backups.constFirst());
        QVERIFY2(name.hasMatch(), qPrintable(backups.constFirst()));
        const QDateTime stamp = QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMdd-hhmmss"));
        QVERIFY(stamp.isValid());
        // The name holds whole seconds, so the milliseconds are cut from the lower bound: with a
        // start at 10:00:05.700 a stamp of 10:00:05 is right, though it lies before the start.
        QVERIFY(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after);
        const QString backup = QDir(m_dataFolder).filePath(backups.constFirst());
        QCOMPARE(readAll(backup), earlier);
        QCOMPARE(modeOf(backup), 0600);
        QVERIFY(keys().InitNew());
        // The backup is a usable key file and still opens with the password it was saved under,
        // not with the new one.
        QVERIFY(KeyFile::LoadKeyFile(kPassword, backup));
        QCOMPARE(BytesToHex(keys().GetEntropy()), std::string(kKey));
        QVERIFY(KeyFile::LoadKeyFile(QStringLiteral("another password"), KeyFile::GetKeyFilePath()));
        QCOMPARE(BytesToHex(keys().GetEntropy()), newKey);

        QCOMPARE(log->count(QStringLiteral("INFO"), backups.constFirst()), 1);
        // Neither key may reach the log in hex, nor may the check value, which is a hash of the
        // earlier key.
        for (const QString &line : log->lines()) {
            QVERIFY(!line.contains(QLatin1String(kKey)));
            QVERIFY(!line.contains(QString::fromStdString(newKey)));
            QVERIFY(!line.contains(QLatin1String(kCheckValue)));
        }
        QFile::remove(backup);
    }

    // Only another key's valid file needs keeping.
    void noBackupWithoutAnotherKey_data()
    {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QString>("password");
        QTest::newRow("the same file") << keyFileBytes(kCipherForPassword) << kPassword;
        // The save is given only the new password and so cannot decrypt the earlier file; the
        // check value is what shows that the key is the same.
        QTest::newRow("the same key under another password") << keyFileBytes(kCipherForPassword) << QString();
        // The length is right but there is no separator, so this is not a valid key file and
        // nothing in it is kept.
        QTest::newRow("97 bytes that are no key file") << QByteArray(97, 'e') << kPassword;
        QTest::newRow("an empty file") << QByteArray() << kPassword;
    }
    void noBackupWithoutAnotherKey()
    {
        QFETCH(QByteArray, earlier);
        QFETCH(QString, password);
        QVERIFY(writeAll(KeyFile::GetKeyFilePath(), earlier));
        QVERIFY(keys().InitPrivateKey(std::string(kKey)));
        QVERIFY(KeyFile::SaveNewKeyFile(password, true));
        QVERIFY(keyFileBackups(m_dataFolder).isEmpty());
        // The key file must be the only entry: a temporary file left by the save would show up
        // here.
        QCOMPARE(folderEntries(m_dataFolder), QStringList {QStringLiteral("vlywallet.keys")});
        QVERIFY(KeyFile::LoadKeyFile(password, KeyFile::GetKeyFilePath()));
    }

    void backupOfTheSameSecondIsNeverOverwritten()
    {
        // Only the name is used. init() has removed the file itself, and Keep() takes the content
        // to store as an argument.
        const QString keyFile = KeyFile::GetKeyFilePath();
        const QDateTime at(QDate(2024, 3, 5), QTime(9, 7, 3));
        const QString path = KeyFileBackup::BackupPath(keyFile, at);
        // The parts are padded with zeros: 9:07:03 on 5 March 2024 becomes 20240305-090703.
        QCOMPARE(path, keyFile + QStringLiteral(".20240305-090703.bak"));
        const QByteArray first = keyFileBytes(kCipherForPassword);
        const QByteArray second = keyFileBytes(kCipherForEmptyPassword);

        QCOMPARE(KeyFileBackup::Keep(keyFile, first, at), std::optional<QString>(path));
        QCOMPARE(readAll(path), first);
        QCOMPARE(modeOf(path), 0600);
        // The same bytes are kept already; other bytes of that second are refused, the first
        // backup stays.
        QCOMPARE(KeyFileBackup::Keep(keyFile, first, at), std::optional<QString>(path));
        QCOMPARE(KeyFileBackup::Keep(keyFile, second, at), std::nullopt);
        QCOMPARE(readAll(path), first);
        // One second later the name is free, so the bytes refused above are now kept.
        QCOMPARE(KeyFileBackup::Keep(keyFile, second, at.addSecs(1)),
                 std::optional<QString>(KeyFileBackup::BackupPath(keyFile, at.addSecs(1))));
        QFile::remove(path);
        QFile::remove(KeyFileBackup::BackupPath(keyFile, at.addSecs(1)));
    }

    // As on a full disk: the write stops part-way. The earlier file stays byte for byte and
    // nothing (no temporary file, no part of a backup) is left beside it.
    void failedWriteLeavesTheEarlierFile_data()
    {
        QTest::addColumn<QByteArray>("earlier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<qint64>("sizeLimit");
        // A limit of 40 bytes stops any 97-byte file part-way. This row saves a new key, so the
        // earlier file needs a backup, and that write is cut short.
        QTest::newRow("another key, the backup fails")
            << keyFileBytes(kCipherForPassword) << kPassword << qint64(40);
        // The empty password also tells the test to hold kKey again. The same key needs no backup,
        // so here the write of the new file itself fails.
        QTest::newRow("the same key, the new file fails")
            << keyFileBytes(kCipherForPassword) << QString() << qint64(40);
        QTest::newRow("over junk") << QByteArray(97, 'e') << kPassword << qint64(40);
        QTest::newRow("nothing can be written") << keyFileBytes(kCipherForPassword) << kPassword << qint64(0);
    }
    void failedWriteLeavesTheEarlierFile()
    {
        QFETCH(QByteArray, earlier);
        QFETCH(QString, password);
        QFETCH(qint64, sizeLimit);
        // Written before the limit is set, as its 97 bytes would not fit under it.
        QVERIFY(writeAll(KeyFile::GetKeyFilePath(), earlier));
        // The same-key row keeps kKey; the others save a new key.
        if (password.isEmpty())
            QVERIFY(keys().InitPrivateKey(std::string(kKey)));
        else
            QVERIFY(keys().InitNew());
        // Both start as the opposite of what is expected, so the checks below pass only on what
        // the calls return.
        bool created = false;
        bool saved = true;
        {
            // The limit covers just the two calls; the results are checked after the block, when
            // it is gone.
            FileSizeLimit limit(sizeLimit);
            QVERIFY(limit.isValid(sizeLimit));
            created = KeyFile::CreateKeyFile(true);
            saved = KeyFile::SaveNewKeyFile(password, true);
        }
        // Creating succeeds even with a limit of 0, because the file exists already and its
        // content is left alone. Only the save has bytes to write.
        QVERIFY(created);
        QVERIFY(!saved);
        QCOMPARE(readAll(KeyFile::GetKeyFilePath()), earlier);
        QCOMPARE(folderEntries(m_dataFolder), QStringList {QStringLiteral("vlywallet.keys")});
    }

    // Opening a FIFO for reading waits for a writer: such a key file is refused at once.
    void aFifoIsNoKeyFile()
    {
        const QString path = m_home.filePath(QStringLiteral("pipe.keys"));
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QVERIFY(keys().InitNew());
        const secure_bytes_t held = keys().GetEntropy();
        // The result is empty when the calls do not come back, so a wait shows up as a failed
        // check instead of a test run that never ends.
        const auto result = callWithoutHanging(path, [&path] {
            return std::make_pair(KeyFile::IsKeyFilePathValid(path), KeyFile::LoadKeyFile(kPassword, path));
        });
        QVERIFY2(result, "reading a FIFO as the key file waits for a writer");
        QCOMPARE(*result, std::make_pair(false, false));
        QCOMPARE(keys().GetEntropy(), held);

        // A FIFO in the key file's place is replaced by the saved file, not written into.
        QVERIFY(::mkfifo(QFile::encodeName(KeyFile::GetKeyFilePath()).constData(), 0600) == 0);
        // Opening a FIFO for writing waits too, for a reader, so the save has to put a new file
        // under this name rather than open what is there.
        QVERIFY(KeyFile::SaveNewKeyFile(kPassword, true));
        QVERIFY(KeyFile::IsKeyFilePathValid(KeyFile::GetKeyFilePath()));
        QFile::remove(path);
    }

    void existingWideFileBecomesOwnerOnly()
    {
        QVERIFY(writeAll(KeyFile::GetKeyFilePath(), QByteArray("old")));
        // The mode is set explicitly because that of a newly written file depends on the umask.
        QVERIFY(::chmod(QFile::encodeName(KeyFile::GetKeyFilePath()).constData(), 0644) == 0);
        QVERIFY(keys().InitNew());
        QVERIFY(KeyFile::SaveNewKeyFile(kPassword, true));
        QCOMPARE(modeOf(KeyFile::GetKeyFilePath()), 0600);
    }

    void missingDataFolder()
    {
        bool created = false;
        bool saved = false;
        bool folderMade = false;
        {
            // This home has no data folder, and neither call may make one. It lives only inside
            // the block, since the tests that follow need the paths of m_home again.
            vlywallet::testing::TemporaryHome otherHome;
            created = KeyFile::CreateKeyFile(true);
            saved = KeyFile::SaveNewKeyFile(kPassword, true);
            folderMade = QDir(otherHome.dataFolder()).exists();
        }
        QVERIFY(!created);
        QVERIFY(!saved);
        QVERIFY(!folderMade);
    }

    void changePassword()
    {
        QVERIFY(keys().InitPrivateKey(std::string(kKey)));
        QVERIFY(KeyFile::SaveNewKeyFile(kPassword, true));
        const QByteArray before = readAll(KeyFile::GetKeyFilePath());
        // The new password comes first and the old one second. With a wrong old password the file
        // must stay byte for byte.
        QVERIFY(!KeyFile::ChangePassword(QStringLiteral("new"), QStringLiteral("not the old one")));
        QCOMPARE(readAll(KeyFile::GetKeyFilePath()), before);

        QVERIFY(KeyFile::ChangePassword(QStringLiteral("new"), kPassword));
        QVERIFY(keys().InitNew());
        QVERIFY(!KeyFile::LoadKeyFile(kPassword, KeyFile::GetKeyFilePath()));
        QVERIFY(KeyFile::LoadKeyFile(QStringLiteral("new"), KeyFile::GetKeyFilePath()));
        // Only the password has changed; the key in the file is the same.
        QCOMPARE(BytesToHex(keys().GetEntropy()), std::string(kKey));
    }

    void saveRestored()
    {
        const QString phrase
            = QStringLiteral("legal winner thank year wave sausage worth useful legal winner thank year wave "
                             "sausage worth useful legal winner thank year wave sausage worth title");
        QVERIFY(keys().InitNew());
        const secure_bytes_t held = keys().GetEntropy();
        // The added letter turns the last word into "titles", which is not in the BIP-39 word
        // list. The phrase is refused before it can replace the held key or make a file.
        QVERIFY(!KeyFile::SaveRestoredKeyFile(kPassword, phrase + QStringLiteral("s"), true));
        QCOMPARE(keys().GetEntropy(), held);
        QVERIFY(!QFile::exists(KeyFile::GetKeyFilePath()));

        QVERIFY(KeyFile::SaveRestoredKeyFile(kPassword, phrase, true));
        // The 24 words carry 24 x 11 = 264 bits: 256 of key, here 32 bytes of 0x7f, and 8 of
        // checksum.
        QCOMPARE(keys().GetEntropy(), secure_bytes_t(32, 0x7f));
        // The phrase is good, but the file saved above exists and may not be overwritten.
        QVERIFY(!KeyFile::SaveRestoredKeyFile(kPassword, phrase, false));
        QVERIFY(keys().InitNew());
        QVERIFY(KeyFile::LoadKeyFile(kPassword, KeyFile::GetKeyFilePath()));
        QCOMPARE(keys().GetEntropy(), secure_bytes_t(32, 0x7f));
    }

    void cryptorRefusesOtherLengths()
    {
        const QString path = m_home.filePath(QStringLiteral("short.keys"));
        // Sixteen bytes are half a key. The refusal must not leave an empty file at the path
        // either.
        QVERIFY(!vlywallet::EntropyCryptor::SaveEntropy(secure_bytes_t(16, 1), QFile(path), "pw"));
        QVERIFY(!QFile::exists(path));
        // Encrypt() returns 16 bytes more than the 32 cipher bytes a key file holds, so its result
        // cannot go into the file as it is.
        QCOMPARE(vlywallet::EntropyCryptor::Encrypt(secure_bytes_t(32, 1), "pw").size(), std::size_t(48));
    }
};

QTEST_GUILESS_MAIN(TestKeyFile)
#include "tst_keyfile.moc"
