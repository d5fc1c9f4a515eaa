#include "common/privatefile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlywallet {

bool WritePrivateFile(const QString &path, const QByteArray &data)
{
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    // open() keeps the rights of a file that already exists.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    const char *next = data.constData();
    qsizetype left = data.size();
    while (ok && left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        next += written;
        left -= written;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

bool KeepFileOwnerOnly(const QString &path, bool create)
{
    const QByteArray nativePath = QFile::encodeName(path);
    // Read-only and non-blocking, so that a FIFO at path cannot hold the caller up.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (create ? O_CREAT : 0);
    const int fd = ::open(nativePath.constData(), flags, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok && (info.st_mode & 07777) != (S_IRUSR | S_IWUSR)) {
        ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace vlywallet
