#include "filesink.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlywallet::log {

namespace {

bool writeAll(int fd, const char *data, size_t size)
{
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

} // namespace

FileSink::FileSink(std::string path)
    : m_path(std::move(path))
{
}

FileSink::~FileSink()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void FileSink::open()
{
    m_tried = true;
    // The log tells what the wallet did with the user's money: owner-only, like the key file,
    // also when an older run made it readable by others.
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_fd < 0) {
        return;
    }
    struct stat info = {};
    if (::fstat(m_fd, &info) != 0) {
        return;
    }
    if (S_ISREG(info.st_mode) && (info.st_mode & 07777) != (S_IRUSR | S_IWUSR)) {
        ::fchmod(m_fd, S_IRUSR | S_IWUSR); // the size read above stays true
    }
    if (info.st_size == 0) {
        static const char bom[] = "\xEF\xBB\xBF";
        writeAll(m_fd, bom, 3);
    }
}

void FileSink::write(const std::string &line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_tried) {
        open();
    }
    if (m_fd >= 0) {
        writeAll(m_fd, line.data(), line.size());
    }
}

} // namespace vlywallet::log
