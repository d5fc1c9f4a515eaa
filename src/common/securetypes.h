#pragma once

#include <openssl/crypto.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vlywallet {

/// Text handed through the key interfaces (phrases, key texts, passwords as UTF-8).
using secure_string_t = std::string;
/// Bytes handed through the key interfaces (key bytes, hashes, cipher text).
using secure_bytes_t = std::vector<uint8_t>;

/// Overwrites a buffer that held key material before it is released or reused.
inline void Wipe(secure_bytes_t &bytes)
{
    if (!bytes.empty()) {
        OPENSSL_cleanse(bytes.data(), bytes.size());
    }
    bytes.clear();
}

inline void Wipe(secure_string_t &text)
{
    if (!text.empty()) {
        OPENSSL_cleanse(&text[0], text.size());
    }
    text.clear();
}

} // namespace vlywallet
