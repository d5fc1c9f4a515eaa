/*
 * Gathers the pieces of one log statement in a string stream that lives as long as the temporary
 * record.
 */
#pragma once

#include "logseverity.h"

#include <QByteArray>
#include <QString>

#include <sstream>
#include <string>
#include <string_view>

namespace vlywallet::log {

/// Collects one record's message through operator<< and hands it to the logger when destroyed.
class LogRecord
{
public:
    LogRecord(Severity severity, const char *signature, int line);
    ~LogRecord();
    // A copy would hand the same message over a second time when it is destroyed.
    LogRecord(const LogRecord &) = delete;
    LogRecord &operator=(const LogRecord &) = delete;

    LogRecord &operator<<(const QString &text);
    LogRecord &operator<<(const QByteArray &bytes);
    LogRecord &operator<<(const std::string &text);
    LogRecord &operator<<(std::string_view text);
    LogRecord &operator<<(const char *text);
    LogRecord &operator<<(char c);
    LogRecord &operator<<(bool value);

    // Takes types without an overload above, such as int, and needs a standard stream operator for
    // them.
    template <typename T> LogRecord &operator<<(const T &value)
    {
        m_stream << value;
        return *this;
    }

private:
    Severity m_severity;
    // Only the pointer is held, so the text must outlive the record; __PRETTY_FUNCTION__ does.
    const char *m_signature;
    int m_line;
    std::ostringstream m_stream;
};

} // namespace vlywallet::log
