// The one-shot RIPEMD-160 is deprecated in OpenSSL 3 but gives the same bytes without the
// legacy provider that EVP_ripemd160 needs on some builds.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "bitcoin/hash.h"

#include <openssl/ripemd.h>
#include <openssl/sha.h>

namespace bitcoin {

hash_digest sha256_hash(const data_chunk& data)
{
    hash_digest out{};
    SHA256(data.data(), data.size(), out.data());
    return out;
}

hash_digest bitcoin_hash(const data_chunk& data)
{
    const hash_digest first = sha256_hash(data);
    hash_digest out{};
    SHA256(first.data(), first.size(), out.data());
    return out;
}

short_hash ripemd160_hash(const data_chunk& data)
{
    short_hash out{};
    RIPEMD160(data.data(), data.size(), out.data());
    return out;
}

short_hash bitcoin_short_hash(const data_chunk& data)
{
    const hash_digest first = sha256_hash(data);
    short_hash out{};
    RIPEMD160(first.data(), first.size(), out.data());
    return out;
}

} // namespace bitcoin
