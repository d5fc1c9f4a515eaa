/*
 * Converts between bytes and hex text: writing takes the digits from BytesToHex and then raises
 * the letters on request, while reading turns each character into a nibble and throws on the first
 * one that is not a hex digit.
 */
#include "core/crypto/hex.h"

#include "common/hex.h"

#include <stdexcept>

namespace vlywallet::core::hex {

namespace {

uint8_t digitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<uint8_t>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<uint8_t>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<uint8_t>(c - 'A' + 10);
    }
    throw std::invalid_argument("Invalid hex character");
}

} // namespace

std::string toString(const std::vector<uint8_t> &bytes)
{
    return toString(bytes, false);
}

std::string toString(const std::vector<uint8_t> &bytes, bool upper)
{
    std::string text = BytesToHex(bytes);
    if (upper) {
        for (char &c : text) {
            if (c >= 'a' && c <= 'f') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    return text;
}

std::vector<uint8_t> toByteArray(const std::string &text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2 + 1);
    std::size_t i = 0;
    // An odd length is read as if a 0 stood in front: "abc" gives 0x0a and then 0xbc. What remains
    // has an even length, so text[i + 1] below stays in range.
    if (text.size() % 2 != 0) {
        bytes.push_back(digitValue(text[0]));
        i = 1;
    }
    for (; i < text.size(); i += 2) {
        const uint8_t high = digitValue(text[i]);
        bytes.push_back(static_cast<uint8_t>((high << 4) | digitValue(text[i + 1])));
    }
    return bytes;
}

} // namespace vlywallet::core::hex
