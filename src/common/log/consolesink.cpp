#include "consolesink.h"

#include <cerrno>
#include <cstdio>

namespace vlywallet::log {

void ConsoleSink::write(const std::string &line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    errno = 0;
    const bool written
        = std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0;
    if (written)
        return;
    if (errno == EPIPE || errno == EBADF) {
        // Nobody reads standard output any more (`vlywallet | head`, a launcher gone): the
        // file sink keeps the log, and this one stops trying.
        m_closed = true;
        return;
    }
    // Anything else may pass (a full pipe that is not blocking): the next line tries again.
    std::clearerr(stdout);
}

} // namespace vlywallet::log
