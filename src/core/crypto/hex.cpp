/*
 * Converts bytes to hex text and back on the shared hex helpers, turning a negative or false
 * helper result into one exception.
 */
#include "core/crypto/hex.h"

#include "common/hex.h"

#include <stdexcept>

namespace vlywallet::core::hex {

namespace {

[[noreturn]] void refuse()
{
    throw std::invalid_argument("Invalid hex character");
}

} // namespace

std::string toString(const std::vector<uint8_t> &bytes)
{
    return toString(bytes, false);
}

std::string toString(const std::vector<uint8_t> &bytes, bool upper)
{
    return EncodeHex(bytes.data(), bytes.size(), upper);
}

std::vector<uint8_t> toByteArray(const std::string &text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2 + 1);
    std::size_t first = 0;
    // An odd count leaves the first digit without a partner: "abc" gives 0a, then bc, and the
    // remaining digits pair up evenly.
    if (text.size() % 2 != 0) {
        const int nibble = HexNibble(text[0]);
        if (nibble < 0) {
            refuse();
        }
        bytes.push_back(static_cast<uint8_t>(nibble));
        first = 1;
    }
    if (!AppendHexPairs(bytes, text.data() + first, text.size() - first)) {
        refuse();
    }
    return bytes;
}

} // namespace vlywallet::core::hex
