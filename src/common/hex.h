#pragma once

#include "common/securetypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vlywallet {

/// Two lowercase hex digits per byte, high nibble first; empty bytes give an empty text.
[[nodiscard]] std::string BytesToHex(const secure_bytes_t &bytes);

/// Hex text (optional "0x" prefix, an even number of digits, at least one byte) to bytes.
/// Any other text gives an empty vector, which no valid text yields.
[[nodiscard]] secure_bytes_t HexToBytes(const std::string &text);

// The one digit table and nibble decoder behind every hex coder of the wallet; each coder keeps
// its own rules for prefixes, odd lengths and refusals on top of them.

/// Two hex digits per byte of `size` bytes at `data`, high nibble first; capitals when `upper`.
[[nodiscard]] std::string EncodeHex(const uint8_t *data, std::size_t size, bool upper);

/// The value of one hex digit (0-9, a-f, A-F); -1 for any other character.
[[nodiscard]] int HexNibble(char c);

/// Appends one byte per pair of hex digits of the `count` characters at `digits`. False for an
/// odd count, or at the first character that is not a hex digit; bytes appended so far stay.
[[nodiscard]] bool AppendHexPairs(secure_bytes_t &out, const char *digits, std::size_t count);

} // namespace vlywallet
