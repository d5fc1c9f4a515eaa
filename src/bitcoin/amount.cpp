/*
 * Converts between decimal text and a 64-bit count of the smallest unit in integer arithmetic, so
 * nothing is rounded. Decoding checks the characters on both sides of the point first, then runs
 * the digits through one overflow-checked accumulator. Encoding cuts the printed number at the
 * same place.
 */
#include "bitcoin/amount.h"

#include <limits>

namespace bitcoin {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// value = value * 10 + digit, false on overflow.
bool appendDigit(uint64_t& value, unsigned digit)
{
    constexpr uint64_t max = std::numeric_limits<uint64_t>::max();
    // Tested before multiplying, because the product would wrap: after 1844674407370955161 a digit
    // of 5 still fits, 6 does not.
    if (value > (max - digit) / 10)
        return false;
    value = value * 10 + digit;
    return true;
}

} // namespace

bool decode_base10(uint64_t& out, const std::string& amount, uint8_t decimal_places)
{
    const size_t point = amount.find('.');
    const std::string whole = amount.substr(0, point);
    // A second '.' lands in the fraction, where the digit check refuses it.
    const std::string fraction = point == std::string::npos ? std::string() : amount.substr(point + 1);

    for (const char c : whole)
        if (!isDigit(c))
            return false;
    for (size_t i = 0; i < fraction.size(); ++i) {
        if (!isDigit(fraction[i]))
            return false;
        if (i >= decimal_places && fraction[i] != '0')
            return false;
    }

    uint64_t value = 0;
    for (const char c : whole)
        if (!appendDigit(value, static_cast<unsigned>(c - '0')))
            return false;
    // Missing places count as 0: "1.5" with 8 places gives 15, then seven zeros, 150000000.
    for (size_t i = 0; i < decimal_places; ++i) {
        const unsigned digit = i < fraction.size() ? static_cast<unsigned>(fraction[i] - '0') : 0;
        if (!appendDigit(value, digit))
            return false;
    }
    out = value;
    return true;
}

std::string encode_base10(uint64_t amount, uint8_t decimal_places)
{
    std::string digits = std::to_string(amount);
    // Leaves at least one digit before the point: 1 with 8 places becomes 000000001.
    if (digits.size() <= decimal_places)
        digits.insert(0, decimal_places + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimal_places);
    std::string fraction = digits.substr(digits.size() - decimal_places);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? whole : whole + '.' + fraction;
}

} // namespace bitcoin
