#pragma once

#include "bitcoin/datachunk.h"

#include <cstddef>
#include <cstdint>

namespace bitcoin {

/// Appends the low `bytes` bytes of the value, least significant first.
inline void write_little_endian(data_chunk& out, uint64_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace bitcoin
