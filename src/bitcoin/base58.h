#pragma once

#include "bitcoin/datachunk.h"

#include <string>

namespace bitcoin {

/// Base58 text with the Bitcoin alphabet; each leading zero byte becomes a '1'. The scratch
/// digits are wiped: private-key texts are encoded here too.
[[nodiscard]] std::string encode_base58(const data_chunk& data);

/// Base58 text with the Bitcoin alphabet to bytes, each leading '1' a zero byte. Returns false
/// (and leaves `out` empty) when a character lies outside the alphabet.
[[nodiscard]] bool decode_base58(data_chunk& out, const std::string& in);

} // namespace bitcoin
