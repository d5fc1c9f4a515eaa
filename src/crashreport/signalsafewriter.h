#pragma once

#include <cstddef>

namespace vlywallet::crashreport {

/// Buffered output to a file descriptor built on write(2) alone, for the crash handler: no
/// allocation, no stdio, no locks. Remembers whether every byte reached the file.
class SignalSafeWriter
{
public:
    explicit SignalSafeWriter(int fd) noexcept;
    SignalSafeWriter(const SignalSafeWriter &) = delete;
    SignalSafeWriter &operator=(const SignalSafeWriter &) = delete;

    void text(const char *zeroTerminated) noexcept;
    void bytes(const char *data, std::size_t length) noexcept;
    void number(long long value) noexcept;
    void unsignedNumber(unsigned long long value) noexcept;
    void character(char c) noexcept;
    /// Writes out what is buffered; false once any write failed.
    bool flush() noexcept;
    [[nodiscard]] bool ok() const noexcept { return m_ok; }

    /// Writes value in decimal into out (at least kNumberCapacity bytes, not terminated) and
    /// gives the number of digits written.
    static constexpr std::size_t kNumberCapacity = 24;
    static std::size_t formatNumber(long long value, char *out) noexcept;
    static std::size_t formatUnsigned(unsigned long long value, char *out) noexcept;

    /// Writes all of data to fd, retrying short and interrupted writes.
    static bool writeAll(int fd, const char *data, std::size_t length) noexcept;

private:
    static constexpr std::size_t kBufferSize = 1024;

    int m_fd {-1};
    bool m_ok {true};
    std::size_t m_used {0};
    char m_buffer[kBufferSize] {};
};

} // namespace vlywallet::crashreport
