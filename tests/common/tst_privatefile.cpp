/*
 * Writes, creates and reads files through the functions under test, then looks at the outcome with
 * separate probes for mode, content and folder entries. Each test has a temporary folder of its
 * own, so the order of the tests does not matter. The rules checked are mode 0600 after a write,
 * replacement of a file as a whole or not at all, creation that refuses an existing path, and
 * reads that are cut at a limit.
 */
#include "common/privatefile.h"
#include "fixtures/files/fileprobe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using testfiles::FileSizeLimit;
using testfiles::folderEntries;
using testfiles::modeOf;
using testfiles::readAll;

class TestPrivateFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newFileIsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret"));
        // A permissive umask must not widen the file.
        const mode_t previous = ::umask(0);
        const bool written = vlywallet::WritePrivateFile(path, QByteArray("abc\0def", 7));
        ::umask(previous);
        // The umask belongs to the process and a failing QVERIFY returns at once, so the umask is
        // put back before the first check.
        QVERIFY(written);
        QCOMPARE(modeOf(path), 0600);
        // The explicit length of 7 keeps the zero byte in the middle, 3 + 1 + 3 bytes; taken as a
        // C string the content would end after "abc".
        QCOMPARE(readAll(path), QByteArray("abc\0def", 7));
    }

    void existingFileIsReplacedAndNarrowed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret"));
        QFile wide(path);
        QVERIFY(wide.open(QIODevice::WriteOnly));
        wide.write("a much longer earlier content");
        wide.close();
        // The mode given by open() depends on the umask, so it is set by hand to be surely wider
        // than 0600.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);

        QVERIFY(vlywallet::WritePrivateFile(path, QByteArray("new")));
        QCOMPARE(modeOf(path), 0600);
        // Three bytes replace 29, so a write over the old content without cutting it would leave a
        // tail here.
        QCOMPARE(readAll(path), QByteArray("new"));

        // Empty content is a valid write that empties the file, not an error.
        QVERIFY(vlywallet::WritePrivateFile(path, QByteArray()));
        QCOMPARE(readAll(path), QByteArray());
    }

    void missingFolderFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("absent/secret"));
        // The write does not create the folder "absent" on its way.
        QVERIFY(!vlywallet::WritePrivateFile(path, QByteArray("x")));
        QVERIFY(!QFile::exists(path));
    }

    void failedWriteIsReported()
    {
        // A file size limit makes write() fail part way, as a full disk does.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret"));
        // Starts with the value that must not remain, so the check below depends on the call's
        // result.
        bool written = true;
        {
            FileSizeLimit limit(4);
            QVERIFY(limit.isValid(4));
            written = vlywallet::WritePrivateFile(path, QByteArray(97, 'k'));
        }
        QVERIFY(!written);
    }

    // A write that fails part-way leaves the earlier content whole and no temporary file.
    void failedWriteKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret"));
        QVERIFY(vlywallet::WritePrivateFile(path, QByteArray(97, 'o')));
        bool written = true;
        {
            // With 40 of 97 bytes allowed, the failure comes after part of the new content could
            // be written. The earlier file was stored before the limit applied.
            FileSizeLimit limit(40);
            QVERIFY(limit.isValid(40));
            written = vlywallet::WritePrivateFile(path, QByteArray(97, 'n'));
        }
        QVERIFY(!written);
        QCOMPARE(readAll(path), QByteArray(97, 'o'));
        QCOMPARE(folderEntries(dir.path()), QStringList {QStringLiteral("secret")});
    }

    void createNeverReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret"));
        QVERIFY(vlywallet::CreatePrivateFile(path, QByteArray("first")));
        QCOMPARE(modeOf(path), 0600);
        // The second call must report the refusal as well as leave "first" in place.
        QVERIFY(!vlywallet::CreatePrivateFile(path, QByteArray("second")));
        QCOMPARE(readAll(path), QByteArray("first"));
    }

    void readsRegularFilesOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plain"));
        QVERIFY(vlywallet::WritePrivateFile(path, QByteArray("0123456789")));
        // A limit below the size cuts the result instead of failing: 4 gives "0123" of ten bytes,
        // and 100 gives all ten.
        QCOMPARE(vlywallet::ReadRegularFile(path, 4), std::optional<QByteArray>(QByteArray("0123")));
        QCOMPARE(vlywallet::ReadRegularFile(path, 100), std::optional<QByteArray>(QByteArray("0123456789")));
        QCOMPARE(vlywallet::ReadRegularFile(dir.path(), 4), std::nullopt);
        QCOMPARE(vlywallet::ReadRegularFile(dir.filePath(QStringLiteral("absent")), 4), std::nullopt);
        // A FIFO without a writer: refused at once instead of waiting.
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(vlywallet::ReadRegularFile(fifo, 4), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPrivateFile)
#include "tst_privatefile.moc"
