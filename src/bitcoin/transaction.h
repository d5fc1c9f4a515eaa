#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"
#include "bitcoin/input.h"
#include "bitcoin/output.h"

#include <cstdint>

namespace bitcoin {

/// A transaction in Bitcoin's legacy form (no witness): version, inputs, outputs, lock time.
class transaction
{
public:
    transaction() = default;
    transaction(uint32_t version, input::list inputs, output::list outputs, uint32_t locktime);

    [[nodiscard]] uint32_t version() const { return m_version; }
    void set_version(uint32_t version) { m_version = version; }
    [[nodiscard]] uint32_t locktime() const { return m_locktime; }
    void set_locktime(uint32_t locktime) { m_locktime = locktime; }

    [[nodiscard]] input::list& inputs() { return m_inputs; }
    [[nodiscard]] const input::list& inputs() const { return m_inputs; }
    [[nodiscard]] output::list& outputs() { return m_outputs; }
    [[nodiscard]] const output::list& outputs() const { return m_outputs; }

    /// The legacy serialisation; integers little-endian, counts and script lengths CompactSize.
    [[nodiscard]] data_chunk to_data() const;
    [[nodiscard]] size_t serialized_size() const;

    /// Reads one legacy transaction that fills `data` exactly. False (transaction unchanged)
    /// for truncated data, trailing bytes or a CompactSize longer than its value needs. The
    /// segregated-witness form is not read: the chain this wallet serves does not use it.
    [[nodiscard]] bool from_data(const data_chunk& data);

    /// The transaction id in internal byte order (double SHA-256 of the serialisation);
    /// `encode_hash` gives the usual text.
    [[nodiscard]] hash_digest hash() const;

    /// Sum of the output values; false when it does not fit in 64 bits.
    [[nodiscard]] bool total_output_value(uint64_t& out) const;

private:
    uint32_t m_version {1};
    input::list m_inputs;
    output::list m_outputs;
    uint32_t m_locktime {0};
};

} // namespace bitcoin
