#include "crashreport/breadcrumblog.h"

namespace vlywallet::crashreport {

namespace {

// The letter after the backslash for a character written as an escape, or 0.
char escapeLetter(unsigned char byte)
{
    switch (byte) {
    case '\\':
        return '\\';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return 0;
    }
}

// Escapes text into out as one line and stops before a character that would not fit whole.
std::size_t escapeInto(const char *text, std::size_t length, char *out, std::size_t capacity)
{
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < length) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char piece[4] {};
        std::size_t pieceLength = 1;
        std::size_t consumed = 1;
        if (const char letter = escapeLetter(byte)) {
            piece[0] = '\\';
            piece[1] = letter;
            pieceLength = 2;
        } else if (byte < 0x20 || byte == 0x7f) {
            piece[0] = '?';
        } else if (byte >= 0x80) {
            // A UTF-8 sequence is copied whole or not at all.
            consumed = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
            // A sequence cut off by the end of the input is shortened to the bytes that remain, so
            // the loop below stays within length.
            if (i + consumed > length) {
                consumed = length - i;
            }
            pieceLength = consumed;
            for (std::size_t k = 0; k < consumed; ++k) {
                piece[k] = text[i + k];
            }
        } else {
            piece[0] = static_cast<char>(byte);
        }
        // With 399 of 400 bytes used, a line feed needs two and ends the text here, so no lone
        // backslash is left.
        if (used + pieceLength > capacity) {
            break;
        }
        for (std::size_t k = 0; k < pieceLength; ++k) {
            out[used++] = piece[k];
        }
        i += consumed;
    }
    return used;
}

} // namespace

const char *BreadcrumbLevelName(BreadcrumbLevel level) noexcept
{
    switch (level) {
    case BreadcrumbLevel::Debug:
        return "debug";
    case BreadcrumbLevel::Info:
        return "info";
    case BreadcrumbLevel::Warning:
        return "warning";
    case BreadcrumbLevel::Error:
        return "error";
    case BreadcrumbLevel::Fatal:
        return "fatal";
    }
    // Reached only by a value outside the enumerators.
    return "debug";
}

void BreadcrumbLog::record(BreadcrumbLevel level, std::int64_t timeMs, const char *text, std::size_t length)
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    const std::uint64_t ordinal = m_count.load(std::memory_order_relaxed);
    Slot &slot = m_slots[ordinal % kCapacity];

    const std::uint32_t sequence = slot.sequence.load(std::memory_order_relaxed);
    slot.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);

    slot.crumb.ordinal = ordinal;
    slot.crumb.timeMs = timeMs;
    slot.crumb.level = level;
    slot.crumb.length
        = static_cast<std::uint16_t>(escapeInto(text != nullptr ? text : "", text != nullptr ? length : 0,
                                                slot.crumb.text, Breadcrumb::kTextCapacity));

    slot.sequence.store(sequence + 2, std::memory_order_release);
    m_count.store(ordinal + 1, std::memory_order_release);
}

std::uint64_t BreadcrumbLog::count() const noexcept
{
    return m_count.load(std::memory_order_acquire);
}

bool BreadcrumbLog::read(std::uint64_t ordinal, Breadcrumb &out) const noexcept
{
    if (ordinal >= m_count.load(std::memory_order_acquire)) {
        return false;
    }
    const Slot &slot = m_slots[ordinal % kCapacity];
    const std::uint32_t before = slot.sequence.load(std::memory_order_acquire);
    if ((before & 1U) != 0) {
        return false;
    }
    out.ordinal = slot.crumb.ordinal;
    out.timeMs = slot.crumb.timeMs;
    out.level = slot.crumb.level;
    out.length = slot.crumb.length;
    // A length caught mid-write could exceed the array, so it is tested before it bounds the copy,
    // ahead of the final sequence check.
    if (out.length > Breadcrumb::kTextCapacity) {
        return false;
    }
    for (std::size_t i = 0; i < out.length; ++i) {
        out.text[i] = slot.crumb.text[i];
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    const std::uint32_t after = slot.sequence.load(std::memory_order_relaxed);
    // The ordinal test catches a slot that was reused before the read began: after 150 messages,
    // asking for ordinal 20 finds 120 in slot 20. On false, out may already be overwritten.
    return before == after && out.ordinal == ordinal;
}

} // namespace vlywallet::crashreport
