#include "bitcoin/operation.h"

#include <utility>

namespace bitcoin {
namespace {

constexpr uint8_t byteOf(opcode code)
{
    return static_cast<uint8_t>(code);
}

// Opcodes 0x01..0x4e carry data that follows them in the script.
bool carriesData(opcode code)
{
    // 0x00 is left out: it pushes an empty string and nothing follows it.
    return byteOf(code) >= 0x01 && byteOf(code) <= byteOf(opcode::push_four_size);
}

// Chooses by length alone: 75 bytes give 0x4b, 76 give 0x4c, 256 give 0x4d.
opcode nominalPushCode(size_t size)
{
    if (size <= byteOf(opcode::push_size_75))
        return static_cast<opcode>(size);
    if (size <= 0xff)
        return opcode::push_one_size;
    if (size <= 0xffff)
        return opcode::push_two_size;
    return opcode::push_four_size;
}

} // namespace

// A data-carrying opcode given without its data is incomplete, hence invalid.
operation::operation(opcode code)
    : m_code(code)
    , m_valid(!carriesData(code))
{
}

operation::operation(data_chunk data, bool minimal)
    : m_data(std::move(data))
{
    m_valid = m_data.size() <= max_push_size;
    if (minimal && m_data.size() == 1) {
        const uint8_t value = m_data.front();
        if (value >= 1 && value <= 16) {
            // The value moves into the opcode: 5 becomes 0x51 + 5 - 1 = 0x55. `m_data` keeps the
            // byte, but it is not written out.
            m_code = static_cast<opcode>(byteOf(opcode::push_positive_1) + value - 1);
            return;
        }
        // 0x81 is -1 as a script number: sign bit set, magnitude 1.
        if (value == 0x81) {
            m_code = opcode::push_negative_1;
            return;
        }
    }
    if (minimal && m_data.empty()) {
        m_code = opcode::push_size_0;
        return;
    }
    m_code = nominalPushCode(m_data.size());
}

bool operation::is_push() const
{
    // 0x50 lies between the two ranges and is not a push.
    const uint8_t b = byteOf(m_code);
    return b <= byteOf(opcode::push_negative_1)
        || (b >= byteOf(opcode::push_positive_1) && b <= byteOf(opcode::push_positive_16));
}

size_t operation::serialized_size() const
{
    // Mirrors `to_data`: an invalid operation counts as its opcode alone, even if it holds data.
    if (!m_valid || !carriesData(m_code))
        return 1;
    switch (m_code) {
    case opcode::push_one_size:
        // Opcode and length field come to 2, 3 or 5 bytes, depending on the push code.
        return 2 + m_data.size();
    case opcode::push_two_size:
        return 3 + m_data.size();
    case opcode::push_four_size:
        return 5 + m_data.size();
    default:
        return 1 + m_data.size();
    }
}

void operation::to_data(data_chunk& out) const
{
    out.push_back(byteOf(m_code));
    if (!m_valid || !carriesData(m_code))
        return;
    const size_t size = m_data.size();
    switch (m_code) {
    case opcode::push_one_size:
        out.push_back(static_cast<uint8_t>(size));
        break;
    case opcode::push_two_size:
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size >> 8));
        break;
    case opcode::push_four_size:
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<uint8_t>(size >> shift));
        break;
    default:
        break;
    }
    out.insert(out.end(), m_data.begin(), m_data.end());
}

operation operation::from_data(const data_chunk& script, size_t& pos)
{
    const auto code = static_cast<opcode>(script.at(pos++));
    if (!carriesData(code))
        return operation(code);

    size_t lengthBytes = 0;
    switch (code) {
    case opcode::push_one_size:
        lengthBytes = 1;
        break;
    case opcode::push_two_size:
        lengthBytes = 2;
        break;
    case opcode::push_four_size:
        lengthBytes = 4;
        break;
    default:
        break;
    }

    size_t size = byteOf(code);
    bool complete = script.size() - pos >= lengthBytes;
    if (complete && lengthBytes > 0) {
        size = 0;
        for (size_t i = 0; i < lengthBytes; ++i)
            size |= static_cast<size_t>(script[pos + i]) << (8 * i);
        pos += lengthBytes;
    }
    complete = complete && size <= max_push_size && script.size() - pos >= size;

    operation op;
    op.m_code = code;
    if (!complete) {
        op.m_data.assign(script.begin() + static_cast<std::ptrdiff_t>(pos), script.end());
        op.m_valid = false;
        pos = script.size();
        return op;
    }
    op.m_data.assign(script.begin() + static_cast<std::ptrdiff_t>(pos),
                     script.begin() + static_cast<std::ptrdiff_t>(pos + size));
    pos += size;
    return op;
}

} // namespace bitcoin
