#include "bitcoin/transaction.h"

#include "bitcoin/bytereader.h"
#include "bitcoin/compactsize.h"
#include "bitcoin/endian.h"

#include <limits>

namespace bitcoin {
namespace {

// Reads a count of items of at least `minSize` bytes each; a count that the remaining bytes
// cannot hold is refused before anything is reserved for it.
template <typename List> bool readList(byte_reader& reader, List& list, size_t minSize)
{
    uint64_t count = 0;
    if (!reader.read_compact_size(count) || count > reader.remaining() / minSize)
        return false;
    list.clear();
    list.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        typename List::value_type item;
        if (!item.from_data(reader))
            return false;
        list.push_back(std::move(item));
    }
    return true;
}

} // namespace

transaction::transaction(uint32_t version, input::list inputs, output::list outputs, uint32_t locktime)
    : m_version(version)
    , m_inputs(std::move(inputs))
    , m_outputs(std::move(outputs))
    , m_locktime(locktime)
{
}

size_t transaction::serialized_size() const
{
    // The two fours are the version and the lock time.
    size_t size = 4 + compact_size_length(m_inputs.size()) + compact_size_length(m_outputs.size()) + 4;
    for (const auto& in : m_inputs)
        size += in.serialized_size();
    for (const auto& out : m_outputs)
        size += out.serialized_size();
    return size;
}

data_chunk transaction::to_data() const
{
    data_chunk out;
    out.reserve(serialized_size());
    write_little_endian(out, m_version, 4);
    write_compact_size(out, m_inputs.size());
    for (const auto& in : m_inputs)
        in.to_data(out);
    write_compact_size(out, m_outputs.size());
    for (const auto& o : m_outputs)
        o.to_data(out);
    write_little_endian(out, m_locktime, 4);
    return out;
}

bool transaction::from_data(const data_chunk& data)
{
    byte_reader reader(data);
    uint32_t version = 0;
    input::list inputs;
    output::list outputs;
    uint32_t locktime = 0;
    // The || chain runs left to right, so the reads happen in wire order and stop at the first
    // failure. The final test rejects trailing bytes.
    if (!reader.read_u32(version) || !readList(reader, inputs, input::min_serialized_size)
        || !readList(reader, outputs, output::min_serialized_size) || !reader.read_u32(locktime)
        || !reader.is_exhausted())
        return false;
    // Members change only after the whole input has been accepted.
    m_version = version;
    m_inputs = std::move(inputs);
    m_outputs = std::move(outputs);
    m_locktime = locktime;
    return true;
}

hash_digest transaction::hash() const
{
    return bitcoin_hash(to_data());
}

bool transaction::total_output_value(uint64_t& out) const
{
    uint64_t total = 0;
    for (const auto& o : m_outputs) {
        // Compares with the room left, since the sum itself would wrap. With total at the maximum
        // minus 5, a value of 5 still fits and 6 is refused; out is then left untouched.
        if (o.value() > std::numeric_limits<uint64_t>::max() - total)
            return false;
        total += o.value();
    }
    out = total;
    return true;
}

} // namespace bitcoin
