// The one-shot RIPEMD-160 is deprecated in OpenSSL 3 but gives the same bytes without the
// legacy provider that EVP_ripemd160 needs on some builds.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "bitcoin/hash.h"

#include <openssl/evp.h>
#include <openssl/ripemd.h>
#include <stdexcept>

namespace bitcoin {

hash_digest sha256_hash(const data_chunk& data)
{
    return sha256_hash(data.data(), data.size());
}

hash_digest sha256_hash(const void* data, size_t size)
{
    hash_digest out {};
    unsigned int produced = 0;
    // Empty input may come with a null pointer; EVP still wants a valid address.
    static const unsigned char empty = 0;
    const void* input = size == 0 ? &empty : data;
    if (EVP_Digest(input, size, out.data(), &produced, EVP_sha256(), nullptr) != 1 || produced != out.size())
        throw std::runtime_error("sha256_hash() : EVP_Digest failed.");
    return out;
}

hash_digest bitcoin_hash(const data_chunk& data)
{
    const hash_digest first = sha256_hash(data);
    return sha256_hash(first.data(), first.size());
}

short_hash ripemd160_hash(const data_chunk& data)
{
    short_hash out {};
    RIPEMD160(data.data(), data.size(), out.data());
    return out;
}

short_hash bitcoin_short_hash(const data_chunk& data)
{
    const hash_digest first = sha256_hash(data);
    short_hash out {};
    RIPEMD160(first.data(), first.size(), out.data());
    return out;
}

} // namespace bitcoin
