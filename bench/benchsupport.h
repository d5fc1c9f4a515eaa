#pragma once

// Small pieces the benchmarks share.

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

namespace vlywallet::bench {

/// kB of a field of /proc/<pid>/status ("VmRSS", "VmHWM"); the bench's own process by default.
/// -1 when it cannot be read.
inline qint64 ProcStatusKb(const char *field, qint64 pid = 0)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

/// `length` random lowercase hex digits.
inline QString RandomHex(QRandomGenerator &random, int length)
{
    static const char digits[] = "0123456789abcdef";
    QString text(length, QLatin1Char('0'));
    for (int i = 0; i < length; ++i)
        text[i] = QLatin1Char(digits[random.bounded(16)]);
    return text;
}

} // namespace vlywallet::bench
