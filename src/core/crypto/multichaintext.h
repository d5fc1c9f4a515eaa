#pragma once

#include "common/securetypes.h"

#include <cstddef>

namespace vlywallet {

/// MultiChain's address and private-key texts: version bytes spread into a payload, a checksum
/// of the double SHA-256 XOR the chain's checksum value, then Base58. The chain's parameters
/// come from the caller; every copy of a payload made on the way is wiped, as a private-key
/// text's payload is the key.
class MultichainText
{
public:
    MultichainText() = delete;

    static constexpr std::size_t kChecksumSize = 4;

    /// The steps of the checksum of an extended payload, kept for the address trace; wiped when
    /// released. Throws std::invalid_argument unless the checksum value is 4 bytes.
    struct ChecksumSteps
    {
        secure_bytes_t sha;
        secure_bytes_t sha2;
        secure_bytes_t checksum; ///< before the XOR
        secure_bytes_t xored;
        secure_bytes_t final; ///< extended payload + xored checksum

        ChecksumSteps(const secure_bytes_t &extended, const secure_bytes_t &checksumValue);
        ~ChecksumSteps();
        ChecksumSteps(const ChecksumSteps &) = delete;
        ChecksumSteps &operator=(const ChecksumSteps &) = delete;
    };

    /// Spreads 4 version bytes into a payload of L bytes: the first before the payload, each
    /// next one after L / 4 more payload bytes.
    [[nodiscard]] static secure_bytes_t SpreadVersionBytes(const secure_bytes_t &payload,
                                                           const secure_bytes_t &version);
    /// Appends the first 4 bytes of the double SHA-256 XOR the checksum value, then Base58.
    [[nodiscard]] static secure_string_t EncodeWithChecksum(const secure_bytes_t &extended,
                                                            const secure_bytes_t &checksumValue);
    /// Spreading and checksum in one: the text of a payload under the given parameters.
    [[nodiscard]] static secure_string_t Encode(const secure_bytes_t &payload, const secure_bytes_t &version,
                                                const secure_bytes_t &checksumValue);
    /// The payload of a text, the inverse of Encode: false (and `payload` empty) unless the text
    /// is Base58 whose checksum is right under `checksumValue` and whose version bytes are
    /// `version`.
    [[nodiscard]] static bool Decode(secure_bytes_t &payload, const secure_string_t &text,
                                     const secure_bytes_t &version, const secure_bytes_t &checksumValue);
};

} // namespace vlywallet
