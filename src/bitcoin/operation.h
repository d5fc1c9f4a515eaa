#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/opcode.h"

#include <cstddef>
#include <vector>

namespace bitcoin {

/// One script operation: an opcode and, for data pushes, the pushed bytes.
class operation
{
public:
    using list = std::vector<operation>;

    /// The largest datum a push may carry; one byte more makes the push invalid.
    static constexpr size_t max_push_size = 65535;

    /// An empty push (OP_0).
    operation() = default;

    /// An operation without data. Push opcodes 0x01 to 0x4e need data and give an invalid operation.
    explicit operation(opcode code);

    /// A data push. `minimal` picks the shortest encoding, including OP_0, OP_1..OP_16 and
    /// OP_1NEGATE for the one-byte values they stand for; otherwise the shortest length-prefixed
    /// form. A datum over `max_push_size` bytes gives an invalid operation.
    explicit operation(data_chunk data, bool minimal = true);

    [[nodiscard]] opcode code() const { return m_code; }
    [[nodiscard]] const data_chunk& data() const { return m_data; }
    [[nodiscard]] bool is_valid() const { return m_valid; }
    /// True for the opcodes that put a value on the stack (0x00 to 0x4e, 0x4f, 0x51 to 0x60).
    [[nodiscard]] bool is_push() const;

    /// Serialised bytes; an invalid operation writes only its opcode.
    [[nodiscard]] size_t serialized_size() const;
    void to_data(data_chunk& out) const;

    /// Reads one operation at `pos` of `script` and advances `pos`. A push whose data runs past
    /// the end, or whose length exceeds `max_push_size`, gives an invalid operation holding the
    /// remaining bytes and moves `pos` to the end.
    [[nodiscard]] static operation from_data(const data_chunk& script, size_t& pos);

    bool operator==(const operation& other) const
    {
        return m_code == other.m_code && m_data == other.m_data && m_valid == other.m_valid;
    }
    bool operator!=(const operation& other) const { return !(*this == other); }

private:
    opcode m_code {opcode::push_size_0};
    data_chunk m_data;
    bool m_valid {true};
};

} // namespace bitcoin
