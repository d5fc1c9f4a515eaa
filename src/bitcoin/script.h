#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"
#include "bitcoin/operation.h"

#include <cstddef>

namespace bitcoin {

/// A script, kept as its serialised bytes so that a parsed script writes back exactly as read.
class script
{
public:
    /// A script of 65536 bytes or more is oversized.
    static constexpr size_t max_script_size = 65535;

    /// The empty script.
    script() = default;

    /// The script made of these operations in order.
    explicit script(const operation::list& ops);

    /// DUP, HASH160, push of the 20 bytes, EQUALVERIFY, CHECKSIG.
    [[nodiscard]] static operation::list to_pay_key_hash_pattern(const short_hash& hash);
    /// True when the operations are exactly a pay-to-key-hash pattern.
    [[nodiscard]] static bool is_pay_key_hash_pattern(const operation::list& ops);

    /// Takes the bytes as the script; with `prefix` they start with a CompactSize byte count
    /// that must match the rest exactly. False (script left unchanged) when it does not.
    [[nodiscard]] bool from_data(const data_chunk& encoded, bool prefix);

    /// The script's bytes, with `prefix` preceded by their CompactSize count.
    [[nodiscard]] data_chunk to_data(bool prefix) const;
    /// Appends the same bytes to `out`.
    void to_data(data_chunk& out, bool prefix) const;
    [[nodiscard]] size_t serialized_size(bool prefix) const;

    /// The operations the bytes hold; a truncated or too long push ends the list as an
    /// invalid operation.
    [[nodiscard]] operation::list operations() const;

    [[nodiscard]] bool empty() const { return m_bytes.empty(); }
    /// Every operation is valid and the script is not oversized.
    [[nodiscard]] bool is_valid() const;
    [[nodiscard]] bool is_oversized() const { return m_bytes.size() > max_script_size; }

    bool operator==(const script& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const script& other) const { return m_bytes != other.m_bytes; }

private:
    data_chunk m_bytes;
    bool m_operationsValid {true};
};

} // namespace bitcoin
