#pragma once

#include "logsink.h"

#include <mutex>

namespace vlywallet::log {

/// Writes lines as plain text to standard output, until it finds that nobody reads it any more
/// (a closed pipe): then it drops every later line. SIGPIPE must be ignored for it to find out.
class ConsoleSink final : public LogSink
{
public:
    void write(const std::string &line) override;

private:
    std::mutex m_mutex;
    bool m_closed {false};
};

} // namespace vlywallet::log
