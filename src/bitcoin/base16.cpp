#include "bitcoin/base16.h"

#include "common/hex.h"

#include <algorithm>

namespace bitcoin {

std::string encode_base16(const data_chunk& data)
{
    return vlywallet::EncodeHex(data.data(), data.size(), false);
}

bool decode_base16(data_chunk& out, const std::string& in)
{
    out.clear();
    data_chunk bytes;
    bytes.reserve(in.size() / 2);
    if (!vlywallet::AppendHexPairs(bytes, in.data(), in.size()))
        return false;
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
