/*
 * Writes and reads an output as an 8-byte little-endian value followed by the script behind its
 * CompactSize byte count.
 */
#include "bitcoin/output.h"

#include "bitcoin/endian.h"

namespace bitcoin {

output::output(uint64_t value, bitcoin::script script)
    : m_value(value)
    , m_script(std::move(script))
{
}

size_t output::serialized_size() const
{
    return 8 + m_script.serialized_size(true);
}

void output::to_data(data_chunk& out) const
{
    write_little_endian(out, m_value, 8);
    m_script.to_data(out, true);
}

bool output::from_data(byte_reader& reader)
{
    // Parsing fills locals first, so a failed read leaves this output unchanged, although the
    // reader may already have moved on.
    uint64_t value = 0;
    uint64_t scriptSize = 0;
    data_chunk scriptBytes;
    bitcoin::script parsed;
    // The byte count is consumed here, so the script takes the bare bytes without a prefix.
    if (!reader.read_u64(value) || !reader.read_compact_size(scriptSize)
        || !reader.read_bytes(scriptBytes, scriptSize) || !parsed.from_data(scriptBytes, false))
        return false;
    m_value = value;
    m_script = std::move(parsed);
    return true;
}

} // namespace bitcoin
