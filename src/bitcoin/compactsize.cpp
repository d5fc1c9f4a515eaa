/*
 * Measures and writes CompactSize integers, whose first byte is either the value itself or a
 * marker for the width that follows.
 */
#include "bitcoin/compactsize.h"

#include "bitcoin/endian.h"

namespace bitcoin {

size_t compact_size_length(uint64_t value)
{
    // The limits have to match those in `write_compact_size`, or computed sizes and written bytes
    // disagree.
    if (value < 0xfd)
        return 1;
    if (value <= 0xffff)
        return 3;
    if (value <= 0xffffffff)
        return 5;
    return 9;
}

void write_compact_size(data_chunk& out, uint64_t value)
{
    if (value < 0xfd) {
        out.push_back(static_cast<uint8_t>(value));
    } else if (value <= 0xffff) {
        out.push_back(0xfd);
        // Example: 515 (0x0203) is written as fd 03 02.
        write_little_endian(out, value, 2);
    } else if (value <= 0xffffffff) {
        out.push_back(0xfe);
        write_little_endian(out, value, 4);
    } else {
        out.push_back(0xff);
        write_little_endian(out, value, 8);
    }
}

} // namespace bitcoin
