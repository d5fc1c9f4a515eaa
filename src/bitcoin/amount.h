#pragma once

#include <cstdint>
#include <string>

namespace bitcoin {

/// Decimal text with `decimal_places` places to a count of the smallest unit. The text is
/// decimal digits with at most one '.'; fewer places are padded with zeros, more are accepted
/// only when every extra digit is '0'; the value must fit in 64 bits. An empty text or a lone
/// '.' is 0. Nothing else passes: no sign, space, exponent or digit grouping. On failure `out`
/// is left unchanged.
[[nodiscard]] bool decode_base10(uint64_t& out, const std::string& amount, uint8_t decimal_places);

/// The count as decimal text with `decimal_places` places, trailing zeros and a bare point
/// dropped ("1.5", "12", "0.00000001").
[[nodiscard]] std::string encode_base10(uint64_t amount, uint8_t decimal_places);

} // namespace bitcoin
