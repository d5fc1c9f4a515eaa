#pragma once

#include "bitcoin/bytereader.h"
#include "bitcoin/outputpoint.h"
#include "bitcoin/script.h"

#include <cstdint>
#include <vector>

namespace bitcoin {

/// One transaction input: the spent output, the input script and the sequence number.
class input
{
public:
    using list = std::vector<input>;

    // Bitcoin ignores a transaction's lock time when all its inputs carry this value.
    static constexpr uint32_t final_sequence = 0xffffffff;
    /// Output point, a one-byte empty script and the sequence.
    static constexpr size_t min_serialized_size = output_point::serialized_size + 1 + 4;

    input() = default;
    input(const output_point& previous_output, bitcoin::script script, uint32_t sequence);

    [[nodiscard]] const output_point& previous_output() const { return m_previousOutput; }
    void set_previous_output(const output_point& point) { m_previousOutput = point; }
    [[nodiscard]] const bitcoin::script& script() const { return m_script; }
    // Taken by value and moved in, so a caller can give up its script without a copy.
    void set_script(bitcoin::script script) { m_script = std::move(script); }
    [[nodiscard]] uint32_t sequence() const { return m_sequence; }
    void set_sequence(uint32_t sequence) { m_sequence = sequence; }

    [[nodiscard]] size_t serialized_size() const;
    void to_data(data_chunk& out) const;
    // Replaces all three fields, or none on failure.
    [[nodiscard]] bool from_data(byte_reader& reader);

private:
    output_point m_previousOutput;
    bitcoin::script m_script;
    uint32_t m_sequence {final_sequence};
};

} // namespace bitcoin
