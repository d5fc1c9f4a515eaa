#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct ec_key_st;

/// One secp256k1 key held in an OpenSSL EC key: made at random or set from big-endian bytes,
/// read back as 32 private-key bytes or as a SEC 1 public key. Reads may run on several threads
/// at once while no thread changes the key. Every failure throws std::runtime_error and leaves
/// the key as it was.
class secp256k1_key
{
public:
    secp256k1_key();
    ~secp256k1_key();
    secp256k1_key(const secp256k1_key &) = delete;
    secp256k1_key &operator=(const secp256k1_key &) = delete;
    secp256k1_key(secp256k1_key &&) = delete;
    secp256k1_key &operator=(secp256k1_key &&) = delete;

    /// A new random key from OpenSSL's generator, in 1 to n - 1.
    void newKey();
    /// Sets the key from a big-endian number of any byte length; refuses 0 and numbers not
    /// below the group order n.
    void setPrivKey(const std::vector<uint8_t> &bytes);
    /// Sets a public key only (SEC 1 bytes); the private key is then unknown.
    void setPubKey(const std::vector<uint8_t> &bytes);

    /// Exactly 32 bytes, big-endian, zero bytes in front of a shorter number.
    [[nodiscard]] std::vector<uint8_t> getPrivKey() const;
    /// 33 bytes (02 or 03, X) when compressed, else 65 bytes (04, X, Y).
    [[nodiscard]] std::vector<uint8_t> getPubKey(bool compressed) const;

private:
    struct KeyFree
    {
        void operator()(ec_key_st *key) const;
    };
    using KeyPtr = std::unique_ptr<ec_key_st, KeyFree>;

    static KeyPtr newCurveKey();

    KeyPtr m_key;
    bool m_keySet {false};
};
