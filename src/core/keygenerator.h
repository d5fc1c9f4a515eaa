#pragma once

#include "common/securetypes.h"
#include "core/blockchainparams.h"
#include "core/crypto/secp256k1_key.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vlywallet {

/// The process-wide holder of the wallet's one secp256k1 key (no derivation: the 32 key bytes
/// are the wallet, and its recovery phrase is their BIP-39 encoding). Gives everything derived
/// from the key: public key, MultiChain address and private-key texts, Electrum script hash.
///
/// The set-up operations (Init...) run on the main thread before a wallet opens; each either
/// replaces key and phrase together and returns true, or changes nothing and returns false.
/// Afterwards pool threads may call GetPrivateKey, GetPublicKey(true) and GetScripthashReversed
/// at the same time, as they only read the key.
class KeyGenerator
{
public:
    /// Made on the first call (thread-safe); a failure to make it propagates and the next call
    /// tries again.
    static KeyGenerator &Instance();

    ~KeyGenerator();
    KeyGenerator(const KeyGenerator &) = delete;
    KeyGenerator &operator=(const KeyGenerator &) = delete;
    KeyGenerator(KeyGenerator &&) = delete;
    KeyGenerator &operator=(KeyGenerator &&) = delete;

    /// A new random key and its 24-word phrase.
    [[nodiscard]] bool InitNew();
    /// The key a phrase encodes; the phrase is kept as typed.
    [[nodiscard]] bool InitMnemonic(const secure_string_t &phrase);
    /// 56 characters are private-key text, anything else hex text ("0x" prefix allowed).
    [[nodiscard]] bool InitPrivateKey(const secure_string_t &text);
    /// The key from big-endian bytes: at most 32, a multiple of 4, a value in 1 to n - 1.
    [[nodiscard]] bool InitPrivateKey(const secure_bytes_t &bytes);
    /// True when the phrase decodes; the reason of a refusal is logged (never the phrase).
    [[nodiscard]] bool IsMnemonicValid(const secure_string_t &phrase) const;

    /// The held phrase; a key must have been set.
    [[nodiscard]] secure_string_t GetMnemonic() const;
    /// The 32 private-key bytes, big-endian. Throws std::runtime_error while no key is set, as
    /// every getter below does.
    [[nodiscard]] secure_bytes_t GetPrivateKey() const;
    /// The bytes the key file stores: the same 32 bytes as GetPrivateKey.
    [[nodiscard]] secure_bytes_t GetEntropy() const;
    /// SEC 1 public key: 33 bytes compressed, 65 bytes uncompressed.
    [[nodiscard]] secure_bytes_t GetPublicKey(bool compressed) const;
    /// The address text, 38 characters (computed once per key).
    [[nodiscard]] secure_string_t GetAddress();
    [[nodiscard]] secure_string_t EncodeAddress();
    /// The 20-byte key hash (RIPEMD-160 of SHA-256) of the compressed public key.
    [[nodiscard]] std::vector<uint8_t> EncodeAddressBitcoinLike() const;
    /// The private-key text, 56 characters (computed once per key). Never logged.
    [[nodiscard]] secure_string_t GetMultichainPrivateKey();
    /// The 32 key bytes of a private-key text as 64 lowercase hex digits; empty unless the text is
    /// a private-key text of this chain: Base58 of 40 or 41 bytes whose version bytes are
    /// "private-key-version" and whose checksum is right under "address-checksum-value". A typo
    /// is refused, never read as another key.
    [[nodiscard]] static secure_string_t DecodePrivateKey(const secure_string_t &text);
    /// SHA-256 of the pay-to-key-hash script of the key, byte order reversed, as 64 lowercase hex
    /// digits: the name under which the Electrum server indexes the wallet.
    [[nodiscard]] QString GetScripthashReversed() const;
    /// The key hash as lowercase hex.
    [[nodiscard]] QString GetHash160() const;

    /// The 4 bytes of one entry of `blockchainparams`.
    [[nodiscard]] static secure_bytes_t ParamBytes(BlockchainParamIndex index);

private:
    KeyGenerator() = default;

    /// The key and phrase of a successful set-up; the derived texts start anew.
    void adopt(const secure_bytes_t &keyBytes, secure_string_t phrase);

    struct Texts
    {
        secure_string_t privateKeyText; ///< cache of GetMultichainPrivateKey
        secure_string_t address; ///< cache of GetAddress
        secure_string_t mnemonic; ///< the phrase of the held key
    };

    Texts m_data;
    secp256k1_key m_key;
};

} // namespace vlywallet
