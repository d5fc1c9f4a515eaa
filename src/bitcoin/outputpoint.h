#pragma once

#include "bitcoin/bytereader.h"
#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"

#include <cstdint>

namespace bitcoin {

/// The output an input spends: the funding transaction's id (internal byte order) and the index.
class output_point
{
public:
    // 32 hash bytes plus 4 index bytes.
    static constexpr size_t serialized_size = 36;

    output_point() = default;
    output_point(const hash_digest& hash, uint32_t index)
        : m_hash(hash)
        , m_index(index)
    {
    }

    [[nodiscard]] const hash_digest& hash() const { return m_hash; }
    [[nodiscard]] uint32_t index() const { return m_index; }

    void to_data(data_chunk& out) const;
    // False when the hash or the index cannot be read; the point then keeps its old value.
    [[nodiscard]] bool from_data(byte_reader& reader);

    bool operator==(const output_point& other) const
    {
        return m_hash == other.m_hash && m_index == other.m_index;
    }
    bool operator!=(const output_point& other) const { return !(*this == other); }

private:
    hash_digest m_hash {};
    uint32_t m_index {0};
};

} // namespace bitcoin
