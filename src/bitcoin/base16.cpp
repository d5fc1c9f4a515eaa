/*
 * Turns bytes into hex text and back, and does the same for hashes with the byte order reversed.
 * The hash functions reverse the bytes and leave the digits to the plain hex functions.
 */
#include "bitcoin/base16.h"

#include <algorithm>

namespace bitcoin {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string encode_base16(const data_chunk& data)
{
    std::string text;
    text.reserve(data.size() * 2);
    for (const uint8_t byte : data) {
        // High half first: 0x1f gives '1', then 'f'.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

bool decode_base16(data_chunk& out, const std::string& in)
{
    out.clear();
    if (in.size() % 2 != 0)
        return false;
    // Collected apart from `out`, so a bad digit halfway through leaves `out` empty instead of
    // partly filled.
    data_chunk bytes;
    bytes.reserve(in.size() / 2);
    for (size_t i = 0; i < in.size(); i += 2) {
        const int high = digitValue(in[i]);
        const int low = digitValue(in[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>((high << 4) | low));
    }
    out = std::move(bytes);
    return true;
}

std::string encode_hash(const hash_digest& hash)
{
    return encode_base16(data_chunk(hash.rbegin(), hash.rend()));
}

bool decode_hash(hash_digest& out, const std::string& in)
{
    out.fill(0);
    data_chunk bytes;
    // The length is checked before decoding, so the copy below fills the array exactly.
    if (in.size() != out.size() * 2 || !decode_base16(bytes, in))
        return false;
    std::reverse_copy(bytes.begin(), bytes.end(), out.begin());
    return true;
}

} // namespace bitcoin
