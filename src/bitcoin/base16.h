#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"

#include <string>

namespace bitcoin {

/// Lowercase hex text, two digits per byte.
[[nodiscard]] std::string encode_base16(const data_chunk& data);

/// Hex text (either case, even length, nothing else) to bytes. False, and `out` empty, otherwise.
[[nodiscard]] bool decode_base16(data_chunk& out, const std::string& in);

/// A hash as it is written for people: 64 lowercase hex digits, byte order reversed.
[[nodiscard]] std::string encode_hash(const hash_digest& hash);

/// Exactly 64 hex digits, byte order reversed, to a hash in internal order. False, and `out`
/// all zero, otherwise.
[[nodiscard]] bool decode_hash(hash_digest& out, const std::string& in);

} // namespace bitcoin
