/*
 * Computes SHA-256 with OpenSSL's one-shot EVP digest: the text and vector entry points pass
 * pointer and length to dataToBytesHash, and the hex variants format the bytes it returns.
 */
#include "core/crypto/sha256.h"

#include "core/crypto/hex.h"

#include <openssl/evp.h>

#include <stdexcept>

std::vector<uint8_t> SHA256::stringToBytesHash(const std::string &text)
{
    // The length comes from the string and not from a terminator, so embedded zero bytes are
    // hashed too.
    return dataToBytesHash(text.data(), text.size());
}

std::string SHA256::stringToHexHash(const std::string &text)
{
    return vlywallet::core::hex::toString(stringToBytesHash(text));
}

std::vector<uint8_t> SHA256::bytesToBytesHash(const std::vector<uint8_t> &bytes)
{
    return dataToBytesHash(bytes.data(), bytes.size());
}

std::string SHA256::bytesToHexHash(const std::vector<uint8_t> &bytes)
{
    return vlywallet::core::hex::toString(bytesToBytesHash(bytes));
}

std::vector<uint8_t> SHA256::dataToBytesHash(const void *data, std::size_t length)
{
    std::vector<uint8_t> digest(32, 0);
    unsigned int digestLength = 0;
    // A null pointer is fine for empty input; EVP still wants a valid address.
    static const unsigned char empty = 0;
    const void *input = length == 0 ? &empty : data;
    // The reported length must equal the 32 bytes set aside, so a partly filled digest is never
    // returned.
    if (EVP_Digest(input, length, digest.data(), &digestLength, EVP_sha256(), nullptr) != 1
        || digestLength != digest.size()) {
        throw std::runtime_error("SHA256::dataToBytesHash() : EVP_Digest failed.");
    }
    return digest;
}
