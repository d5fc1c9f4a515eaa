#include "bitcoin/script.h"

#include "bitcoin/bytereader.h"
#include "bitcoin/compactsize.h"

#include <algorithm>

namespace bitcoin {
namespace {

bool allValid(const operation::list& ops)
{
    return std::all_of(ops.begin(), ops.end(), [](const operation& op) { return op.is_valid(); });
}

} // namespace

// The flag is taken from the given operations, not from the bytes: an invalid push writes only its
// opcode, so the bytes after it could be read back as its data.
script::script(const operation::list& ops)
    : m_operationsValid(allValid(ops))
{
    size_t size = 0;
    for (const auto& op : ops)
        size += op.serialized_size();
    m_bytes.reserve(size);
    for (const auto& op : ops)
        op.to_data(m_bytes);
}

operation::list script::to_pay_key_hash_pattern(const short_hash& hash)
{
    // The hash gets a direct push of one length byte plus 20, so the script takes 1 + 1 + 21 + 1 +
    // 1 = 25 bytes.
    return {
        operation(opcode::dup),
        operation(opcode::hash160),
        operation(data_chunk(hash.begin(), hash.end())),
        operation(opcode::equalverify),
        operation(opcode::checksig),
    };
}

bool script::is_pay_key_hash_pattern(const operation::list& ops)
{
    return ops.size() == 5 && ops[0].code() == opcode::dup && ops[1].code() == opcode::hash160
        && ops[2].is_valid() && ops[2].code() == opcode::push_size_20 && ops[2].data().size() == 20
        && ops[3].code() == opcode::equalverify && ops[4].code() == opcode::checksig;
}

bool script::from_data(const data_chunk& encoded, bool prefix)
{
    data_chunk bytes;
    if (prefix) {
        byte_reader reader(encoded);
        uint64_t size = 0;
        // The count must equal what is left: a count of 3 followed by 2 or 4 bytes is refused.
        if (!reader.read_compact_size(size) || size != reader.remaining() || !reader.read_bytes(bytes, size))
            return false;
    } else {
        bytes = encoded;
    }
    m_bytes = std::move(bytes);
    // Parses the new m_bytes, so it must follow the assignment. Invalid operations only clear the
    // flag; the call still succeeds.
    m_operationsValid = allValid(operations());
    return true;
}

data_chunk script::to_data(bool prefix) const
{
    data_chunk out;
    out.reserve(serialized_size(prefix));
    to_data(out, prefix);
    return out;
}

void script::to_data(data_chunk& out, bool prefix) const
{
    if (prefix)
        write_compact_size(out, m_bytes.size());
    out.insert(out.end(), m_bytes.begin(), m_bytes.end());
}

size_t script::serialized_size(bool prefix) const
{
    return (prefix ? compact_size_length(m_bytes.size()) : 0) + m_bytes.size();
}

operation::list script::operations() const
{
    operation::list ops;
    size_t pos = 0;
    // Each call moves pos forward, and a truncated push moves it to the end, which stops the loop.
    while (pos < m_bytes.size())
        ops.push_back(operation::from_data(m_bytes, pos));
    return ops;
}

bool script::is_valid() const
{
    return m_operationsValid && !is_oversized();
}

} // namespace bitcoin
