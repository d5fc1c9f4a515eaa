#include "common/hex.h"

namespace vlywallet {

std::string EncodeHex(const uint8_t *data, std::size_t size, bool upper)
{
    static constexpr char kDigits[] = "0123456789abcdef"
                                      "0123456789ABCDEF";
    const char *digits = kDigits + (upper ? 16 : 0);
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 0x0f]);
    }
    return text;
}

int HexNibble(char c)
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

bool AppendHexPairs(secure_bytes_t &out, const char *digits, std::size_t count)
{
    if (count % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < count; i += 2) {
        const int high = HexNibble(digits[i]);
        const int low = HexNibble(digits[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out.push_back(static_cast<uint8_t>((high << 4) | low));
    }
    return true;
}

std::string BytesToHex(const secure_bytes_t &bytes)
{
    return EncodeHex(bytes.data(), bytes.size(), false);
}

secure_bytes_t HexToBytes(const std::string &text)
{
    std::size_t start = 0;
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        start = 2;
    }
    const std::size_t digitCount = text.size() - start;
    if (digitCount < 2 || digitCount % 2 != 0) {
        return {};
    }
    secure_bytes_t bytes;
    bytes.reserve(digitCount / 2);
    if (!AppendHexPairs(bytes, text.data() + start, digitCount)) {
        Wipe(bytes);
        return {};
    }
    return bytes;
}

} // namespace vlywallet
