#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace vlywallet::crashreport {

enum class BreadcrumbLevel : std::uint8_t { Debug, Info, Warning, Error, Fatal };

/// The level as the crash server names it ("debug", "info", "warning", "error", "fatal").
[[nodiscard]] const char *BreadcrumbLevelName(BreadcrumbLevel level) noexcept;

/// One message as the crash handler copies it out: fixed size, so copying needs no allocation.
struct Breadcrumb
{
    static constexpr std::size_t kTextCapacity = 400;

    std::uint64_t ordinal {0};
    std::int64_t timeMs {0};
    BreadcrumbLevel level {BreadcrumbLevel::Debug};
    std::uint16_t length {0};
    /// One line: backslash, line feed, carriage return and tab escaped as \\ \n \r \t, other
    /// control characters as "?"; cut at a character boundary to fit.
    char text[kTextCapacity] {};
};

/// The last kCapacity messages in a ring preallocated at construction. Any thread may add
/// (writers take a lock among themselves); a signal handler may read at any moment without a
/// lock: each slot carries a sequence number that is odd while the slot is being written, so a
/// slot caught mid-update, even by a crash inside the update, is skipped instead of read torn.
class BreadcrumbLog
{
public:
    static constexpr std::size_t kCapacity = 100;

    BreadcrumbLog() = default;
    BreadcrumbLog(const BreadcrumbLog &) = delete;
    BreadcrumbLog &operator=(const BreadcrumbLog &) = delete;

    /// Adds one message (UTF-8 bytes). Not for signal handlers.
    void record(BreadcrumbLevel level, std::int64_t timeMs, const char *text, std::size_t length);

    /// How many messages were ever added; the newest kCapacity of them are held. Signal-safe.
    [[nodiscard]] std::uint64_t count() const noexcept;

    /// Copies out the message with this ordinal (0 is the first ever added). False when it is
    /// no longer held or its slot is being written. Signal-safe.
    [[nodiscard]] bool read(std::uint64_t ordinal, Breadcrumb &out) const noexcept;

private:
    struct Slot
    {
        std::atomic<std::uint32_t> sequence {0};
        Breadcrumb crumb;
    };

    static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "signal-safe counters");
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "signal-safe counters");

    Slot m_slots[kCapacity];
    std::atomic<std::uint64_t> m_count {0};
    std::mutex m_writeMutex;
};

} // namespace vlywallet::crashreport
