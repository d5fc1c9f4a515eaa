#pragma once

#include "bitcoin/datachunk.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace bitcoin {

using short_hash = std::array<uint8_t, 20>;
using hash_digest = std::array<uint8_t, 32>;

/// SHA-256 of the bytes: the wallet's one SHA-256. Throws std::runtime_error when the library
/// fails, so that no caller ever goes on with a digest that was not computed.
[[nodiscard]] hash_digest sha256_hash(const data_chunk& data);
/// SHA-256 of `size` bytes of raw memory (`data` may be null when `size` is 0).
[[nodiscard]] hash_digest sha256_hash(const void* data, size_t size);
/// SHA-256 of the SHA-256: transaction ids and signature hashes (internal byte order).
[[nodiscard]] hash_digest bitcoin_hash(const data_chunk& data);
/// RIPEMD-160 of the bytes.
[[nodiscard]] short_hash ripemd160_hash(const data_chunk& data);
/// RIPEMD-160 of the SHA-256 ("hash160"): the key hash of addresses and scripts.
[[nodiscard]] short_hash bitcoin_short_hash(const data_chunk& data);

} // namespace bitcoin
