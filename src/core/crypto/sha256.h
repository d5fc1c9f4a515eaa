#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// SHA-256 digests (32 bytes) of texts, byte vectors and raw memory.
class SHA256
{
public:
    SHA256() = delete;

    [[nodiscard]] static std::vector<uint8_t> stringToBytesHash(const std::string &text);
    /// The digest as 64 lowercase hex digits.
    [[nodiscard]] static std::string stringToHexHash(const std::string &text);
    [[nodiscard]] static std::vector<uint8_t> bytesToBytesHash(const std::vector<uint8_t> &bytes);
    /// The digest as 64 lowercase hex digits.
    [[nodiscard]] static std::string bytesToHexHash(const std::vector<uint8_t> &bytes);
    [[nodiscard]] static std::vector<uint8_t> dataToBytesHash(const void *data, std::size_t length);
};
