#pragma once

#include "logsink.h"

#include <mutex>

namespace vlywallet::log {

/// Writes lines as plain text to standard output.
class ConsoleSink final : public LogSink
{
public:
    void write(const std::string &line) override;

private:
    std::mutex m_mutex;
};

} // namespace vlywallet::log
