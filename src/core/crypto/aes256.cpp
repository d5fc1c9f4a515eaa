/*
 * Encrypts and decrypts byte vectors with OpenSSL's AES in CBC mode; despite the name, 16- and
 * 24-byte keys select AES-128 and AES-192. Both public functions size their buffers first and then
 * pass whole blocks to `cbcBlocks`, which checks the vector and the key and throws on failure. No
 * padding length is stored, so `decrypt` returns any zero fill along with the data.
 */
#include "core/crypto/aes256.h"

#include "common/securetypes.h"

#include <QtGlobal>

#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};

const EVP_CIPHER *cbcCipherForKey(const std::vector<uint8_t> &key)
{
    switch (key.size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw std::invalid_argument("AES256 : the key must be 16, 24 or 32 bytes.");
    }
}

// Runs whole blocks of `in` through the cipher into `out` (same length), without padding.
void cbcBlocks(bool encrypting, const std::vector<uint8_t> &iv, const std::vector<uint8_t> &key,
               const uint8_t *in, uint8_t *out, std::size_t length)
{
    Q_ASSERT_X(iv.size() == AES256::BLOCK_SIZE, "AES256", "iv.size() == AES256::BLOCK_SIZE");
    if (iv.size() != AES256::BLOCK_SIZE) {
        throw std::invalid_argument("AES256 : the initialisation vector must be 16 bytes.");
    }
    const EVP_CIPHER *cipher = cbcCipherForKey(key);
    // Comes after the checks, so a bad key or vector throws even for empty data.
    if (length == 0) {
        return;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    int produced = 0;
    int finished = 0;
    // The chain stops at the first failure, so a null context is never used. With padding off,
    // OpenSSL adds no block of its own, which would overrun `out`.
    const bool ok = context
        && EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypting ? 1 : 0) == 1
        && EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1
        && EVP_CipherUpdate(context.get(), out, &produced, in, static_cast<int>(length)) == 1
        && EVP_CipherFinal_ex(context.get(), out + produced, &finished) == 1
        && static_cast<std::size_t>(produced + finished) == length;
    if (!ok) {
        throw std::runtime_error("AES256 : the cipher failed.");
    }
}

} // namespace

std::vector<uint8_t> AES256::encrypt(const std::vector<uint8_t> &iv, const std::vector<uint8_t> &key,
                                     const std::vector<uint8_t> &data)
{
    // Rounds up: 20 bytes give 2 blocks, 16 give 1, none give 0.
    const std::size_t blocks = (data.size() + BLOCK_SIZE - 1) / BLOCK_SIZE;
    std::vector<uint8_t> padded;
    const vlywallet::WipeOnExit wipePadded(padded);
    padded.reserve(blocks * BLOCK_SIZE); // one buffer, so the wipe reaches every copy
    padded.assign(data.begin(), data.end());
    padded.resize(blocks * BLOCK_SIZE, 0);
    // Goes one block further on exact multiples: 20 bytes give 32, but 16 also give 32, of which
    // the cipher fills the first 16 and the rest stay zero.
    std::vector<uint8_t> result((data.size() + BLOCK_SIZE) / BLOCK_SIZE * BLOCK_SIZE, 0);
    cbcBlocks(true, iv, key, padded.data(), result.data(), padded.size());
    return result;
}

std::vector<uint8_t> AES256::decrypt(const std::vector<uint8_t> &iv, const std::vector<uint8_t> &key,
                                     const std::vector<uint8_t> &data)
{
    Q_ASSERT_X(data.size() % BLOCK_SIZE == 0, "AES256::decrypt", "data.size() % BLOCK_SIZE == 0");
    // Only whole blocks are decrypted; a trailing partial block (a caller's error) stays zero.
    std::vector<uint8_t> result(data.size(), 0);
    // With asserts compiled out, 40 bytes decrypt as 32 and the last 8 stay zero.
    const std::size_t whole = data.size() / BLOCK_SIZE * BLOCK_SIZE;
    cbcBlocks(false, iv, key, data.data(), result.data(), whole);
    return result;
}
