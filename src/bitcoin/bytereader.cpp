/*
 * Takes fields one after another from a byte string, with `m_pos` as the shared position. Integer
 * reads go through `read_little_endian`; byte strings and hashes are copied directly. Each
 * compares the size with `remaining()` before it touches the data, and a read that runs short
 * leaves `out` as it was.
 */
#include "bitcoin/bytereader.h"

#include <algorithm>

namespace bitcoin {

bool byte_reader::read_little_endian(uint64_t& out, size_t bytes)
{
    if (remaining() < bytes)
        return false;
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value |= static_cast<uint64_t>(m_data[m_pos + i]) << (8 * i);
    m_pos += bytes;
    out = value;
    return true;
}

bool byte_reader::read_u8(uint8_t& out)
{
    uint64_t value = 0;
    if (!read_little_endian(value, 1))
        return false;
    out = static_cast<uint8_t>(value);
    return true;
}

bool byte_reader::read_u32(uint32_t& out)
{
    uint64_t value = 0;
    if (!read_little_endian(value, 4))
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

bool byte_reader::read_u64(uint64_t& out)
{
    return read_little_endian(out, 8);
}

bool byte_reader::read_compact_size(uint64_t& out)
{
    uint8_t first = 0;
    if (!read_u8(first))
        return false;
    if (first < 0xfd) {
        out = first;
        return true;
    }
    const size_t bytes = first == 0xfd ? 2 : first == 0xfe ? 4 : 8;
    // The least value that needs this width: fd fc 00 holds 252, which fits in one byte, so it is
    // refused. The position has moved past the bytes by then.
    const uint64_t smallest = first == 0xfd ? 0xfd : first == 0xfe ? 0x10000 : 0x100000000;
    uint64_t value = 0;
    if (!read_little_endian(value, bytes) || value < smallest)
        return false;
    out = value;
    return true;
}

bool byte_reader::read_bytes(data_chunk& out, uint64_t size)
{
    // Compared in 64 bits before any cast or allocation, so a huge size read from the data costs
    // nothing.
    if (remaining() < size)
        return false;
    const auto begin = m_data.begin() + static_cast<std::ptrdiff_t>(m_pos);
    out.assign(begin, begin + static_cast<std::ptrdiff_t>(size));
    m_pos += static_cast<size_t>(size);
    return true;
}

bool byte_reader::read_hash(hash_digest& out)
{
    if (remaining() < out.size())
        return false;
    std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos), out.size(), out.begin());
    m_pos += out.size();
    return true;
}

} // namespace bitcoin
