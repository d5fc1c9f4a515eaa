#include "common/privatefile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlywallet {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

bool writeAll(int fd, const QByteArray &data)
{
    const char *next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// fsync() on macOS leaves the data in the drive's cache; F_FULLFSYNC asks the drive to write it.
bool syncToDisk(int fd)
{
#ifdef F_FULLFSYNC
    if (::fcntl(fd, F_FULLFSYNC) == 0) {
        return true;
    }
#endif
    return ::fsync(fd) == 0;
}

// A rename is durable only once the folder's entry is on the disk. Best effort: the new file is
// already in place when this runs, so a failure here is not a failed write.
void syncFolderOf(const QByteArray &nativePath)
{
    const int slash = nativePath.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : nativePath.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool WritePrivateFile(const QString &path, const QByteArray &data)
{
    const QByteArray target = QFile::encodeName(path);
    // A unique name in the same folder, so the rename stays on one file system; mkstemp makes
    // the file owner-only and never opens one that exists.
    QByteArray temporary = target + ".tmp.XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    (void)::fcntl(fd, F_SETFD, FD_CLOEXEC);
    bool ok = ::fchmod(fd, kOwnerOnly) == 0 && writeAll(fd, data) && syncToDisk(fd);
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolderOf(target);
    return true;
}

bool CreatePrivateFile(const QString &path, const QByteArray &data)
{
    const QByteArray target = QFile::encodeName(path);
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        return false;
    }
    // The umask may have narrowed the rights further; never wider than owner-only.
    bool ok = ::fchmod(fd, kOwnerOnly) == 0 && writeAll(fd, data) && syncToDisk(fd);
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(target.constData());
        return false;
    }
    syncFolderOf(target);
    return true;
}

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray content;
    content.resize(static_cast<int>(maxBytes));
    qint64 filled = 0;
    while (filled < maxBytes) {
        const ssize_t got = ::read(fd, content.data() + filled, static_cast<size_t>(maxBytes - filled));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    ::close(fd);
    content.truncate(static_cast<int>(filled));
    return content;
}

bool KeepFileOwnerOnly(const QString &path, bool create)
{
    const QByteArray nativePath = QFile::encodeName(path);
    // Read-only and non-blocking, so that a FIFO at path cannot hold the caller up.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = ::open(nativePath.constData(), flags, kOwnerOnly);
    if (fd < 0) {
        return false;
    }
    struct stat info = {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok && (info.st_mode & 07777) != kOwnerOnly) {
        ok = ::fchmod(fd, kOwnerOnly) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace vlywallet
