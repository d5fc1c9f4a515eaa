#include "trafficlogbudget.h"

#include "common/log/log.h"

#include <algorithm>

namespace vlywallet::electrum {

TrafficLogBudget::TrafficLogBudget(std::size_t burstBytes, std::size_t bytesPerSecond)
    : m_burstBytes(burstBytes)
    , m_bytesPerSecond(bytesPerSecond)
    , m_available(double(burstBytes))
{
}

void TrafficLogBudget::Refill(Clock::time_point now)
{
    // The budget starts full, so the first call (from the clock's epoch) only tops it up to the
    // burst.
    if (now <= m_refilledAt)
        return;
    const double seconds = std::chrono::duration<double>(now - m_refilledAt).count();
    m_available = std::min(double(m_burstBytes), m_available + seconds * double(m_bytesPerSecond));
    m_refilledAt = now;
}

bool TrafficLogBudget::Take(std::size_t size, Clock::time_point now)
{
    Refill(now);
    // The count of what was left out is logged too, so it draws on the budget as well.
    const std::size_t needed = size + (m_leftOut > 0 ? kLeftOutLineBytes : 0);
    if (double(needed) > m_available) {
        ++m_leftOut;
        return false;
    }
    m_available -= double(needed);
    if (m_leftOut > 0) {
        LOGW << "Traffic with Electrum: " << m_leftOut << " lines not logged, too many in too short a time";
        m_leftOut = 0;
    }
    return true;
}

} // namespace vlywallet::electrum
