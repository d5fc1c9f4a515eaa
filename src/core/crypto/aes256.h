#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// AES in CBC mode with a caller's initialisation vector and no padding scheme.
/// Argument order: initialisation vector, key, data.
class AES256
{
public:
    AES256() = delete;

    /// The AES block, and the length of every initialisation vector.
    static constexpr std::size_t BLOCK_SIZE = 16;

    /// Encrypts data of n bytes, a final partial block as if padded with zero bytes. The result
    /// holds (n + 16) rounded down to a multiple of 16 bytes: when n is a multiple of 16 its last
    /// 16 bytes stay zero, so callers that want n bytes cut it. The key is 16, 24 or 32 bytes.
    [[nodiscard]] static std::vector<uint8_t> encrypt(const std::vector<uint8_t> &iv,
                                                      const std::vector<uint8_t> &key,
                                                      const std::vector<uint8_t> &data);
    /// Decrypts whole blocks; the result has as many bytes as data.
    [[nodiscard]] static std::vector<uint8_t> decrypt(const std::vector<uint8_t> &iv,
                                                      const std::vector<uint8_t> &key,
                                                      const std::vector<uint8_t> &data);
};
