#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"

#include <cstddef>
#include <cstdint>

namespace bitcoin {

/// Reads little-endian fields from a byte string without ever reading past its end. The reader
/// refers to the bytes it was given; they must outlive it.
class byte_reader
{
public:
    explicit byte_reader(const data_chunk& data)
        : m_data(data)
    {
    }
    byte_reader(const data_chunk&&) = delete;

    [[nodiscard]] bool read_u8(uint8_t& out);
    [[nodiscard]] bool read_u32(uint32_t& out);
    [[nodiscard]] bool read_u64(uint64_t& out);
    /// A CompactSize in its shortest form; a longer form than the value needs is refused.
    [[nodiscard]] bool read_compact_size(uint64_t& out);
    [[nodiscard]] bool read_bytes(data_chunk& out, uint64_t size);
    [[nodiscard]] bool read_hash(hash_digest& out);

    [[nodiscard]] size_t remaining() const { return m_data.size() - m_pos; }
    [[nodiscard]] bool is_exhausted() const { return m_pos == m_data.size(); }

private:
    [[nodiscard]] bool read_little_endian(uint64_t& out, size_t bytes);

    const data_chunk& m_data;
    size_t m_pos {0};
};

} // namespace bitcoin
