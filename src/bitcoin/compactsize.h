#pragma once

#include "bitcoin/datachunk.h"

#include <cstddef>
#include <cstdint>

namespace bitcoin {

/// Bytes that `write_compact_size` takes for the value: 1, 3, 5 or 9.
[[nodiscard]] size_t compact_size_length(uint64_t value);

/// Appends the value as a CompactSize: below 0xfd one byte; up to 0xffff 0xfd and 2 bytes;
/// up to 0xffffffff 0xfe and 4 bytes; above, 0xff and 8 bytes (little-endian).
void write_compact_size(data_chunk& out, uint64_t value);

} // namespace bitcoin
