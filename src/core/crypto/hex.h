#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlywallet::core::hex {

/// Two lowercase hex digits per byte, high nibble first.
[[nodiscard]] std::string toString(const std::vector<uint8_t> &bytes);
/// Two hex digits per byte, high nibble first; capitals when upper is true.
[[nodiscard]] std::string toString(const std::vector<uint8_t> &bytes, bool upper);
/// Hex digits without a prefix to bytes; an odd length makes the first digit a byte of its own.
/// Throws std::invalid_argument "Invalid hex character" on any other character.
[[nodiscard]] std::vector<uint8_t> toByteArray(const std::string &text);

} // namespace vlywallet::core::hex
