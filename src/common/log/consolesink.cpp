/*
 * Prints log lines to standard output under a lock, flushing after each one.
 */
#include "consolesink.h"

#include <cstdio>

namespace vlywallet::log {

void ConsoleSink::write(const std::string &line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

} // namespace vlywallet::log
