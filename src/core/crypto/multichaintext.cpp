/*
 * Builds and reads Base58 texts that carry version bytes and a masked checksum. Encode spreads the
 * version bytes into the payload, and EncodeWithChecksum appends the checksum that ChecksumSteps
 * computes. Decode runs the other way: it undoes the Base58, recomputes the same steps over all
 * but the last 4 bytes, and only then separates version bytes from payload. Both directions must
 * place the version bytes by the same step.
 */
#include "core/crypto/multichaintext.h"

#include "bitcoin/base58.h"
#include "core/crypto/base58.h"
#include "core/crypto/sha256.h"

#include <QtGlobal>

#include <openssl/crypto.h>
#include <stdexcept>

namespace vlywallet {

MultichainText::ChecksumSteps::ChecksumSteps(const secure_bytes_t &extended,
                                             const secure_bytes_t &checksumValue)
{
    Q_ASSERT_X(checksumValue.size() == kChecksumSize, "ChecksumSteps", "checksumValue.size() == 4");
    // The assertion acts only in debug builds; this test also holds in release builds, where the
    // XOR loop below would otherwise read past a shorter value.
    if (checksumValue.size() != kChecksumSize) {
        throw std::invalid_argument("The checksum value must be 4 bytes.");
    }
    sha = SHA256::bytesToBytesHash(extended);
    sha2 = SHA256::bytesToBytesHash(sha);
    checksum.assign(sha2.begin(), sha2.begin() + kChecksumSize);
    xored = checksum;
    for (std::size_t i = 0; i < kChecksumSize; ++i) {
        xored[i] ^= checksumValue[i];
    }
    // Reserving the full size first keeps the insert below from reallocating, which would free a
    // block still holding the payload.
    final.reserve(extended.size() + kChecksumSize);
    final = extended;
    final.insert(final.end(), xored.begin(), xored.end());
}

MultichainText::ChecksumSteps::~ChecksumSteps()
{
    Wipe(sha);
    Wipe(sha2);
    Wipe(checksum);
    Wipe(xored);
    Wipe(final);
}

secure_bytes_t MultichainText::SpreadVersionBytes(const secure_bytes_t &payload,
                                                  const secure_bytes_t &version)
{
    Q_ASSERT_X(!version.empty(), "MultichainText::SpreadVersionBytes", "!version.empty()");
    // The version must not be empty, as its length is the divisor. With 4 version bytes, a 20-byte
    // payload gives a step of 5; a 10-byte one gives 2, and the last version byte is followed by
    // the remaining 4 bytes.
    const std::size_t step = payload.size() / version.size();
    secure_bytes_t extended;
    extended.reserve(payload.size() + version.size());
    auto next = payload.begin();
    for (std::size_t k = 0; k < version.size(); ++k) {
        extended.push_back(version[k]);
        // The last version byte takes the rest of the payload after it.
        const auto end = (k + 1 == version.size()) ? payload.end() : next + static_cast<long>(step);
        extended.insert(extended.end(), next, end);
        next = end;
    }
    return extended;
}

secure_string_t MultichainText::EncodeWithChecksum(const secure_bytes_t &extended,
                                                   const secure_bytes_t &checksumValue)
{
    const ChecksumSteps steps(extended, checksumValue);
    return EncodeBase58(steps.final);
}

secure_string_t MultichainText::Encode(const secure_bytes_t &payload, const secure_bytes_t &version,
                                       const secure_bytes_t &checksumValue)
{
    secure_bytes_t extended = SpreadVersionBytes(payload, version);
    const WipeOnExit wipeExtended(extended);
    return EncodeWithChecksum(extended, checksumValue);
}

bool MultichainText::Decode(secure_bytes_t &payload, const secure_string_t &text,
                            const secure_bytes_t &version, const secure_bytes_t &checksumValue)
{
    // Emptied before any test, so the early returns cannot leave an older payload with the caller.
    Wipe(payload);
    bitcoin::data_chunk decoded;
    const WipeOnExit wipeDecoded(decoded);
    // The length test also keeps the unsigned subtractions below from wrapping, and the test for
    // an empty version protects the later division.
    if (version.empty() || !bitcoin::decode_base58(decoded, text)
        || decoded.size() < version.size() + kChecksumSize) {
        return false;
    }
    const std::size_t extendedSize = decoded.size() - kChecksumSize;
    secure_bytes_t extended;
    const WipeOnExit wipeExtended(extended);
    extended.reserve(extendedSize);
    extended.assign(decoded.begin(), decoded.begin() + static_cast<long>(extendedSize));
    // A checksum value of the wrong length throws here instead of giving false.
    const ChecksumSteps steps(extended, checksumValue);
    if (CRYPTO_memcmp(steps.xored.data(), decoded.data() + extendedSize, kChecksumSize) != 0) {
        return false;
    }

    // Version byte k stands at k * (step + 1), as SpreadVersionBytes puts it.
    const std::size_t payloadSize = extendedSize - version.size();
    const std::size_t step = payloadSize / version.size();
    payload.reserve(payloadSize);
    std::size_t nextVersion = 0;
    for (std::size_t i = 0; i < extendedSize; ++i) {
        // For a 20-byte payload and 4 version bytes the step is 5, so version bytes stand at 0, 6,
        // 12 and 18, and the other 20 positions are payload.
        if (nextVersion < version.size() && i == nextVersion * (step + 1)) {
            if (extended[i] != version[nextVersion]) {
                Wipe(payload);
                return false;
            }
            ++nextVersion;
        } else {
            payload.push_back(extended[i]);
        }
    }
    return true;
}

} // namespace vlywallet
