/*
 * Turns streamed values into message text and submits the finished message from the destructor.
 */
#include "logrecord.h"

#include "logger.h"

namespace vlywallet::log {

LogRecord::LogRecord(Severity severity, const char *signature, int line)
    : m_severity(severity)
    , m_signature(signature)
    , m_line(line)
{
}

LogRecord::~LogRecord()
{
    // For the temporary that the log macros create, this runs at the end of the full statement,
    // after the last << has been applied.
    Logger::instance().write(m_severity, m_signature, m_line, m_stream.str());
}

LogRecord &LogRecord::operator<<(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Passing the length keeps embedded zero bytes, which a plain C string would end at.
    m_stream.write(utf8.constData(), utf8.size());
    return *this;
}

LogRecord &LogRecord::operator<<(const QByteArray &bytes)
{
    m_stream.write(bytes.constData(), bytes.size());
    return *this;
}

LogRecord &LogRecord::operator<<(const std::string &text)
{
    m_stream << text;
    return *this;
}

LogRecord &LogRecord::operator<<(std::string_view text)
{
    m_stream << text;
    return *this;
}

LogRecord &LogRecord::operator<<(const char *text)
{
    // Streaming a null char pointer is undefined behaviour, so a placeholder is written instead.
    m_stream << (text ? text : "(null)");
    return *this;
}

LogRecord &LogRecord::operator<<(char c)
{
    m_stream << c;
    return *this;
}

LogRecord &LogRecord::operator<<(bool value)
{
    // A stream would print 1 or 0 by default.
    m_stream << (value ? "true" : "false");
    return *this;
}

} // namespace vlywallet::log
