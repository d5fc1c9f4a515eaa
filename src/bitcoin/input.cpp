/*
 * Serialises a transaction input and parses it back, in the order output point, length-prefixed
 * script, sequence.
 */
#include "bitcoin/input.h"

#include "bitcoin/endian.h"

namespace bitcoin {

input::input(const output_point& previous_output, bitcoin::script script, uint32_t sequence)
    : m_previousOutput(previous_output)
    , m_script(std::move(script))
    , m_sequence(sequence)
{
}

size_t input::serialized_size() const
{
    // Must count what `to_data` appends; the 4 is the sequence.
    return output_point::serialized_size + m_script.serialized_size(true) + 4;
}

void input::to_data(data_chunk& out) const
{
    m_previousOutput.to_data(out);
    m_script.to_data(out, true);
    write_little_endian(out, m_sequence, 4);
}

bool input::from_data(byte_reader& reader)
{
    // Parsed into locals, so a failure leaves this input unchanged, though the reader may have
    // advanced.
    output_point point;
    uint64_t scriptSize = 0;
    data_chunk scriptBytes;
    bitcoin::script parsed;
    uint32_t sequence = 0;
    // The `||` chain reads the fields in wire order and stops at the first failure. The length
    // prefix is consumed here, so `scriptBytes` holds the script alone.
    if (!point.from_data(reader) || !reader.read_compact_size(scriptSize)
        || !reader.read_bytes(scriptBytes, scriptSize) || !parsed.from_data(scriptBytes, false)
        || !reader.read_u32(sequence))
        return false;
    m_previousOutput = point;
    m_script = std::move(parsed);
    m_sequence = sequence;
    return true;
}

} // namespace bitcoin
