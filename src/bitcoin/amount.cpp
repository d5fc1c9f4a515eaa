#include "bitcoin/amount.h"

#include <cmath>
#include <limits>

namespace bitcoin {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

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

std::optional<int64_t> coins_to_units(double coins)
{
    if (!std::isfinite(coins))
        return std::nullopt;
    const double magnitude = std::fabs(coins);
    // Whole coins and their fraction are both exact; only the fraction needs rounding.
    const double whole = std::floor(magnitude);
    const double fraction = magnitude - whole;
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    if (whole > static_cast<double>(max / kUnitsPerCoin))
        return std::nullopt;

    // fraction * 10^8 is exactly product + error; product is below 10^8, so whether the
    // exact value lies past the half is told by the product's own fraction and, on a tie, by
    // the error's sign.
    const double product = fraction * static_cast<double>(kUnitsPerCoin);
    const double error = std::fma(fraction, static_cast<double>(kUnitsPerCoin), -product);
    const double below = std::floor(product);
    const double pastHalf = (product - below) - 0.5;
    const bool up = pastHalf > 0.0 || (pastHalf == 0.0 && error >= 0.0);
    const uint64_t units
        = static_cast<uint64_t>(whole) * kUnitsPerCoin + static_cast<uint64_t>(below) + (up ? 1 : 0);
    if (units > static_cast<uint64_t>(max))
        return std::nullopt;
    const auto count = static_cast<int64_t>(units);
    return coins < 0.0 ? -count : count;
}

std::optional<std::string> encode_coins(double coins)
{
    const std::optional<int64_t> units = coins_to_units(coins);
    if (!units)
        return std::nullopt;
    // The count is never the lowest int64_t, so its magnitude fits.
    const std::string text = encode_base10(static_cast<uint64_t>(*units < 0 ? -*units : *units), 8);
    return *units < 0 ? '-' + text : text;
}

} // namespace bitcoin
