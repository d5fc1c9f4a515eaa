#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <openssl/crypto.h>
#include <string>
#include <type_traits>
#include <vector>

namespace vlywallet {

/// Text handed through the key interfaces (phrases, key texts, passwords as UTF-8).
using secure_string_t = std::string;
/// Bytes handed through the key interfaces (key bytes, hashes, cipher text).
using secure_bytes_t = std::vector<uint8_t>;

/// Overwrites memory that held key material, in a way the compiler does not drop.
inline void Wipe(void *data, std::size_t size)
{
    if (data != nullptr && size != 0) {
        OPENSSL_cleanse(data, size);
    }
}

/// Overwrites a buffer that held key material before it is released or reused, and empties it.
/// The whole allocation is wiped: bytes beyond the size may have held key material before.
template <typename T> void Wipe(std::vector<T> &buffer)
{
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be wiped");
    buffer.resize(buffer.capacity());
    Wipe(buffer.data(), buffer.size() * sizeof(T));
    buffer.clear();
}

inline void Wipe(secure_string_t &text)
{
    text.resize(text.capacity());
    Wipe(text.data(), text.size());
    text.clear();
}

template <typename T, std::size_t N> void Wipe(std::array<T, N> &buffer)
{
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be wiped");
    Wipe(buffer.data(), sizeof(T) * N);
}

/// Wipes a buffer that holds key material when the scope ends, also on an exception or an
/// early return.
template <typename Buffer> class WipeOnExit
{
public:
    explicit WipeOnExit(Buffer &buffer)
        : m_buffer(buffer)
    {
    }
    ~WipeOnExit() { Wipe(m_buffer); }
    WipeOnExit(const WipeOnExit &) = delete;
    WipeOnExit &operator=(const WipeOnExit &) = delete;
    WipeOnExit(WipeOnExit &&) = delete;
    WipeOnExit &operator=(WipeOnExit &&) = delete;

private:
    Buffer &m_buffer;
};

} // namespace vlywallet
