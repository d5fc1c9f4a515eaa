/*
 * Computes SHA-256 digests, with every text and vector form passing through dataToBytesHash; the
 * hex forms then turn that digest into text.
 */
#include "core/crypto/sha256.h"

#include "bitcoin/hash.h"
#include "common/securetypes.h"
#include "core/crypto/hex.h"

// Hashes the string's bytes as stored, embedded zero bytes included and no terminator added.
std::vector<uint8_t> SHA256::stringToBytesHash(const std::string &text)
{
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
    bitcoin::hash_digest digest = bitcoin::sha256_hash(data, length);
    // This copy goes to the caller, who has to wipe it when it is secret.
    std::vector<uint8_t> bytes(digest.begin(), digest.end());
    // The digest of a password is a cipher key: no copy stays behind on the stack.
    vlywallet::Wipe(digest);
    return bytes;
}
