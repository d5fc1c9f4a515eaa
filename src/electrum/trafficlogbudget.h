#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace vlywallet::electrum {

/// Keeps a server that floods the client with short lines from filling the log, which is never
/// rolled over. Logged traffic draws on a budget of bytes that refills at a steady rate: a
/// wallet's own bursts (a whole history synchronised at start) fit in it, a flood gets a trickle.
/// Lines past the budget are counted, and the count is logged before the next line that fits.
class TrafficLogBudget
{
public:
    using Clock = std::chrono::steady_clock;

    /// What may be logged at once.
    static constexpr std::size_t kBurstBytes = 4 * 1024 * 1024;
    /// What the budget regains each second.
    static constexpr std::size_t kBytesPerSecond = 16 * 1024;

    /// What the line with the count of lines left out takes from the budget.
    static constexpr std::size_t kLeftOutLineBytes = 80;

    explicit TrafficLogBudget(std::size_t burstBytes = kBurstBytes,
                              std::size_t bytesPerSecond = kBytesPerSecond);

    /// Whether a line of `size` logged bytes fits now; when it does and lines were left out
    /// before it, their count is logged first.
    [[nodiscard]] bool Take(std::size_t size) { return Take(size, Clock::now()); }
    [[nodiscard]] bool Take(std::size_t size, Clock::time_point now);

    /// Lines left out since the last count was logged.
    std::uint64_t LeftOut() const { return m_leftOut; }

private:
    void Refill(Clock::time_point now);

    const std::size_t m_burstBytes;
    const std::size_t m_bytesPerSecond;
    double m_available;
    Clock::time_point m_refilledAt {};
    std::uint64_t m_leftOut {0};
};

} // namespace vlywallet::electrum
