#pragma once

// Small pieces the benchmarks share.

#include "common/hex.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <vector>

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
    std::vector<uint8_t> bytes((length + 1) / 2);
    for (uint8_t &byte : bytes)
        byte = static_cast<uint8_t>(random.bounded(256));
    return QString::fromStdString(EncodeHex(bytes.data(), bytes.size(), false)).left(length);
}

/// The longest gap between the ticks of a timer, every `tickMs`, on the thread that makes the
/// meter: the longest time its event loop was kept from other work.
class StallMeter
{
public:
    explicit StallMeter(int tickMs = 1)
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start(tickMs);
    }
    StallMeter(const StallMeter &) = delete;
    StallMeter &operator=(const StallMeter &) = delete;

    double LongestMs() const { return double(m_longest) / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last {0};
    qint64 m_longest {0};
};

} // namespace vlywallet::bench
