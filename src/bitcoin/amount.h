#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bitcoin {

/// The smallest units in one coin.
constexpr uint64_t kUnitsPerCoin = 100000000;

/// Decimal text with `decimal_places` places to a count of the smallest unit. The text is
/// decimal digits with at most one '.'; fewer places are padded with zeros, more are accepted
/// only when every extra digit is '0'; the value must fit in 64 bits. An empty text or a lone
/// '.' is 0. Nothing else passes: no sign, space, exponent or digit grouping. On failure `out`
/// is left unchanged.
[[nodiscard]] bool decode_base10(uint64_t& out, const std::string& amount, uint8_t decimal_places);

/// The count as decimal text with `decimal_places` places, trailing zeros and a bare point
/// dropped ("1.5", "12", "0.00000001").
[[nodiscard]] std::string encode_base10(uint64_t amount, uint8_t decimal_places);

/// A coin amount held as a double, as a signed count of 1/100000000 coin: the exact value of
/// `coins` rounded to the nearest unit, halves away from zero (0.30000000000000004 is 30000000,
/// 12.345678905, stored as 12.34567890499..., is 1234567890). None for NaN, an infinity or a
/// count outside 64 bits.
[[nodiscard]] std::optional<int64_t> coins_to_units(double coins);

/// A coin amount held as a double as plain decimal text of its units: a '-' for a negative
/// count, no exponent, trailing zeros dropped ("0.00000001", "12.5", "21000000"). None where
/// `coins_to_units` has none.
[[nodiscard]] std::optional<std::string> encode_coins(double coins);

} // namespace bitcoin
