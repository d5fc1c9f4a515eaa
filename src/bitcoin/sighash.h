#pragma once

#include "bitcoin/hash.h"
#include "bitcoin/script.h"
#include "bitcoin/transaction.h"

#include <cstdint>

namespace bitcoin {

/// Signature hash type that commits to every input and every output.
constexpr uint8_t sighash_all = 0x01;

/// The legacy signature hash of input `input_index`: the transaction serialised with every
/// input script empty except that input's, which holds `prevout_script`, then the hash type as
/// 4 bytes little-endian, double SHA-256. Only `sighash_all` is supported; false for another
/// type or an index outside the inputs.
[[nodiscard]] bool legacy_signature_hash(hash_digest& out, const transaction& tx, uint32_t input_index,
                                         const script& prevout_script, uint8_t sighash_type);

} // namespace bitcoin
