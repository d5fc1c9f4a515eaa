/*
 * Filters records by severity, formats each accepted one once and hands the same text to the sinks
 * in turn. The severity limit is atomic and can be checked without a lock, while the sink list is
 * guarded by a mutex.
 */
#include "logger.h"

#include "logformat.h"

#include <chrono>

namespace vlywallet::log {

Logger &Logger::instance()
{
    // Built on the first call; the language makes this initialisation happen once even when
    // threads race.
    static Logger logger;
    return logger;
}

void Logger::setMaxSeverity(Severity severity)
{
    m_maxSeverity.store(static_cast<int>(severity));
}

Severity Logger::maxSeverity() const
{
    return static_cast<Severity>(m_maxSeverity.load());
}

bool Logger::isEnabled(Severity severity) const
{
    return static_cast<int>(severity) <= m_maxSeverity.load();
}

void Logger::addSink(std::shared_ptr<LogSink> sink)
{
    std::lock_guard<std::mutex> lock(m_sinksMutex);
    m_sinks.push_back(std::move(sink));
}

void Logger::removeAllSinks()
{
    std::lock_guard<std::mutex> lock(m_sinksMutex);
    m_sinks.clear();
}

void Logger::write(Severity severity, std::string_view signature, int line, std::string_view message)
{
    // Repeats the macros' check for callers that use write directly.
    if (!isEnabled(severity)) {
        return;
    }
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        // The lock covers only the copy, so a slow sink does not hold up addSink, and a sink that
        // logs does not deadlock on this mutex.
        std::lock_guard<std::mutex> lock(m_sinksMutex);
        sinks = m_sinks;
    }
    if (sinks.empty()) {
        return;
    }
    const std::string text = formatLine(std::chrono::system_clock::now(), severity, currentThreadId(),
                                        functionName(signature), line, message);
    for (const auto &sink : sinks) {
        sink->write(text);
    }
}

} // namespace vlywallet::log
