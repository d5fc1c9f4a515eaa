/*
 * Converts bytes to lowercase hex text and back; decoding accepts digits of either case and
 * reports bad text as an empty vector.
 */
#include "common/hex.h"

namespace vlywallet {

namespace {

int nibbleValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string BytesToHex(const secure_bytes_t &bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes) {
        // Byte 0x3f gives "3" from the high nibble, then "f" from the low one.
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

secure_bytes_t HexToBytes(const std::string &text)
{
    std::size_t start = 0;
    // Only a lowercase x counts as the prefix: "0X12" is decoded from its first character and
    // fails at the X.
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        start = 2;
    }
    const std::size_t digitCount = text.size() - start;
    // A lone "0x" leaves zero digits and is refused here. The even count also keeps text[i + 1] in
    // range below.
    if (digitCount < 2 || digitCount % 2 != 0) {
        return {};
    }
    secure_bytes_t bytes;
    bytes.reserve(digitCount / 2);
    for (std::size_t i = start; i < text.size(); i += 2) {
        const int high = nibbleValue(text[i]);
        const int low = nibbleValue(text[i + 1]);
        if (high < 0 || low < 0) {
            Wipe(bytes);
            return {};
        }
        // "a7" gives 10 << 4 | 7 = 167.
        bytes.push_back(static_cast<uint8_t>((high << 4) | low));
    }
    return bytes;
}

} // namespace vlywallet
