/*
 * Collects output in a fixed buffer inside the object and hands it to write(2) when the buffer is
 * full or flush is called. The text and number methods all end in bytes, the one place that fills
 * the buffer. No destructor flushes, so a caller must end with flush or lose the last bytes.
 */
#include "crashreport/signalsafewriter.h"

#include <cerrno>
#include <unistd.h>

namespace vlywallet::crashreport {

SignalSafeWriter::SignalSafeWriter(int fd) noexcept
    : m_fd(fd)
{
}

void SignalSafeWriter::text(const char *zeroTerminated) noexcept
{
    if (zeroTerminated == nullptr) {
        return;
    }
    std::size_t length = 0;
    while (zeroTerminated[length] != '\0') {
        ++length;
    }
    bytes(zeroTerminated, length);
}

void SignalSafeWriter::bytes(const char *data, std::size_t length) noexcept
{
    for (std::size_t i = 0; i < length; ++i) {
        // Checked before storing, so a full buffer is written only when another byte comes or
        // flush is called.
        if (m_used == kBufferSize) {
            flush();
        }
        m_buffer[m_used++] = data[i];
    }
}

void SignalSafeWriter::number(long long value) noexcept
{
    char digits[kNumberCapacity];
    bytes(digits, formatNumber(value, digits));
}

void SignalSafeWriter::unsignedNumber(unsigned long long value) noexcept
{
    char digits[kNumberCapacity];
    bytes(digits, formatUnsigned(value, digits));
}

void SignalSafeWriter::character(char c) noexcept
{
    bytes(&c, 1);
}

bool SignalSafeWriter::flush() noexcept
{
    if (m_used > 0) {
        if (!writeAll(m_fd, m_buffer, m_used)) {
            // Never set back to true: after one failed write, later flushes still try but keep
            // reporting false.
            m_ok = false;
        }
        m_used = 0;
    }
    return m_ok;
}

std::size_t SignalSafeWriter::formatNumber(long long value, char *out) noexcept
{
    if (value >= 0) {
        return formatUnsigned(static_cast<unsigned long long>(value), out);
    }
    // The magnitude as unsigned, so the most negative value needs no special case.
    out[0] = '-';
    // For -5 the cast gives 2^64 - 5, and subtracting that from 0 wraps round to 5.
    return 1 + formatUnsigned(0ULL - static_cast<unsigned long long>(value), out + 1);
}

std::size_t SignalSafeWriter::formatUnsigned(unsigned long long value, char *out) noexcept
{
    char reversed[kNumberCapacity];
    std::size_t count = 0;
    // Digits come out lowest first, 305 as '5', '0', '3', and are turned round below. Testing at
    // the end makes 0 give "0" and not an empty text.
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    std::size_t used = 0;
    while (count > 0) {
        out[used++] = reversed[--count];
    }
    return used;
}

bool SignalSafeWriter::writeAll(int fd, const char *data, std::size_t length) noexcept
{
    // Restored at the end, so the code that a signal interrupted does not find its errno changed.
    const int savedErrno = errno;
    bool ok = true;
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        // No progress and no error: counted as a failure, since retrying could loop for ever.
        if (written == 0) {
            ok = false;
            break;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    errno = savedErrno;
    return ok;
}

} // namespace vlywallet::crashreport
