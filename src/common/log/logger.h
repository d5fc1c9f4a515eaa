#pragma once

#include "logseverity.h"
#include "logsink.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace vlywallet::log {

/// The process-wide logger. Records at or below the maximum severity go to every sink, in the
/// order the sinks were added. Any thread may log.
class Logger
{
public:
    static Logger &instance();

    void setMaxSeverity(Severity severity);
    Severity maxSeverity() const;
    bool isEnabled(Severity severity) const;

    void addSink(std::shared_ptr<LogSink> sink);
    /// Drops every sink; the sinks themselves live on while a write still holds them.
    void removeAllSinks();

    void write(Severity severity, std::string_view signature, int line, std::string_view message);

private:
    Logger() = default;

    std::atomic<int> m_maxSeverity {static_cast<int>(Severity::Verbose)};
    mutable std::mutex m_sinksMutex;
    std::vector<std::shared_ptr<LogSink>> m_sinks;
};

} // namespace vlywallet::log
