#pragma once

#include "bitcoin/datachunk.h"

#include <array>
#include <cstdint>

namespace bitcoin {

using short_hash = std::array<uint8_t, 20>;
using hash_digest = std::array<uint8_t, 32>;

/// SHA-256 of the bytes.
[[nodiscard]] hash_digest sha256_hash(const data_chunk& data);
/// SHA-256 of the SHA-256: transaction ids and signature hashes (internal byte order).
[[nodiscard]] hash_digest bitcoin_hash(const data_chunk& data);
/// RIPEMD-160 of the bytes.
[[nodiscard]] short_hash ripemd160_hash(const data_chunk& data);
/// RIPEMD-160 of the SHA-256 ("hash160"): the key hash of addresses and scripts.
[[nodiscard]] short_hash bitcoin_short_hash(const data_chunk& data);

} // namespace bitcoin
