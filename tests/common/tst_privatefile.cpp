/*
 * Checks that WritePrivateFile leaves a file with mode 0600 and exactly the given bytes, and
 * returns false when it cannot. Each test works in its own temporary folder. The umask and the
 * file size limit apply to the whole process, so the tests that change them put them back before
 * checking the result.
 */
#include "common/privatefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return -1;
    }
    // Keeps the permission bits and drops the file type, so the result compares directly with
    // 0600.
    return static_cast<int>(info.st_mode & 07777);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one, which one test expects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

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
        // The explicit length keeps the zero byte and what follows it.
        const bool written = vlywallet::WritePrivateFile(path, QByteArray("abc\0def", 7));
        ::umask(previous);
        QVERIFY(written);
        QCOMPARE(modeOf(path), 0600);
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
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);

        QVERIFY(vlywallet::WritePrivateFile(path, QByteArray("new")));
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(readAll(path), QByteArray("new"));

        QVERIFY(vlywallet::WritePrivateFile(path, QByteArray()));
        QCOMPARE(readAll(path), QByteArray());
    }

    void missingFolderFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("absent/secret"));
        QVERIFY(!vlywallet::WritePrivateFile(path, QByteArray("x")));
        QVERIFY(!QFile::exists(path));
    }

    void failedWriteIsReported()
    {
        // A file size limit makes write() fail part way, as a full disk does.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret"));
        struct rlimit previous {};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &previous) == 0);
        // Without this the signal sent at the limit would end the process instead of letting
        // write() fail.
        const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = previous;
        // Just the soft limit drops, so the old value can be set again without privileges.
        tiny.rlim_cur = 4;
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &tiny) == 0);
        const bool written = vlywallet::WritePrivateFile(path, QByteArray(97, 'k'));
        ::setrlimit(RLIMIT_FSIZE, &previous);
        ::signal(SIGXFSZ, previousHandler);
        QVERIFY(!written);
    }
};

QTEST_GUILESS_MAIN(TestPrivateFile)
#include "tst_privatefile.moc"
