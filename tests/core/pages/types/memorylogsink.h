#pragma once

// A log sink for tests that keeps every line in memory.

#include "common/log/logger.h"
#include "common/log/logsink.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>

namespace testlog {

/// Collects the log lines that reach the logger.
class MemorySink final : public vlywallet::log::LogSink
{
public:
    void write(const std::string &line) override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines << QString::fromStdString(line);
    }
    QStringList lines() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    /// Lines of the severity name (e.g. "FATAL") that contain the text.
    int count(const QString &severity, const QString &text) const
    {
        int n = 0;
        for (const QString &line : lines())
            n += line.contains(QLatin1Char(' ') + severity + QLatin1Char(' ')) && line.contains(text) ? 1 : 0;
        return n;
    }
    /// Lines that contain the text.
    int containing(const QString &text) const
    {
        int n = 0;
        for (const QString &line : lines())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    bool anyContains(const QString &text) const { return containing(text) > 0; }
    void clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

inline std::shared_ptr<MemorySink> installMemorySink()
{
    auto sink = std::make_shared<MemorySink>();
    vlywallet::log::Logger::instance().removeAllSinks();
    vlywallet::log::Logger::instance().addSink(sink);
    return sink;
}

} // namespace testlog
