/*
 * Setting a key from random bytes, a phrase, hex or private-key text comes down to a byte vector
 * handed to adopt, which replaces key and phrase together. The getters then derive their results
 * from m_key. The address and the private-key text are kept in m_data after the first request, so
 * those getters write shared state and are not for concurrent calls, while the public key and the
 * script hash only read the key. The methods that set a key catch exceptions, log the reason and
 * return false; the getters let them through.
 */
#include "core/keygenerator.h"

#include "bitcoin/hash.h"
#include "bitcoin/script.h"
#include "common/hex.h"
#include "common/log/log.h"
#include "core/crypto/base58.h"
#include "core/crypto/multichaintext.h"
#include "core/crypto/sha256.h"
#include "core/mnemonic/mnemonicgenerator.h"

#include <QtGlobal>

#include <algorithm>
#include <stdexcept>

namespace vlywallet {

namespace {

constexpr std::size_t kMaxKeyBytes = 32;
// Follows the 32 key bytes in private-key text and tells a reader that the address belongs to the
// compressed public key.
constexpr uint8_t kCompressedKeyFlag = 0x01;

// Limits only the upper end: 33 bytes throw, while 32 or fewer pass, an empty vector included.
void refuseLongKey(const secure_bytes_t &bytes)
{
    if (bytes.size() > kMaxKeyBytes) {
        throw std::runtime_error("KeyGenerator : a private key has at most 32 bytes.");
    }
}

} // namespace

KeyGenerator &KeyGenerator::Instance()
{
    // A local static is initialised once even when threads race here, and is destroyed at normal
    // process exit, which is when the texts are wiped.
    static KeyGenerator instance;
    return instance;
}

KeyGenerator::~KeyGenerator()
{
    Wipe(m_data.privateKeyText);
    Wipe(m_data.mnemonic);
}

// The one place where the held key changes. The phrase must encode keyBytes, as nothing here
// compares the two.
void KeyGenerator::adopt(const secure_bytes_t &keyBytes, secure_string_t phrase)
{
    // The key is set first: when it throws, phrase and texts still describe the held key.
    m_key.setPrivKey(keyBytes);
    Wipe(m_data.mnemonic);
    m_data.mnemonic = std::move(phrase);
    // Wipe has to leave the text empty: GetMultichainPrivateKey takes an empty text as not yet
    // computed and would otherwise return the earlier key's text.
    Wipe(m_data.privateKeyText);
    m_data.address.clear();
}

bool KeyGenerator::InitNew()
{
    try {
        // Generated apart from m_key, so a failure before adopt leaves the held key as it was.
        secp256k1_key fresh;
        fresh.newKey();
        secure_bytes_t bytes = fresh.getPrivKey();
        // Declared after bytes and therefore destroyed before it, so the buffer is wiped while it
        // still exists, on a throw as well.
        const WipeOnExit wipeBytes(bytes);
        secure_string_t phrase = mnemonic_generator::toWordlist(bytes, mnemonic_generator::Language::English);
        adopt(bytes, std::move(phrase));
        return true;
    } catch (const std::exception &e) {
        LOGF << e.what();
        return false;
    }
}

bool KeyGenerator::InitMnemonic(const secure_string_t &phrase)
{
    if (!IsMnemonicValid(phrase)) {
        return false;
    }
    try {
        secure_bytes_t bytes
            = mnemonic_generator::fromWordlist(phrase, mnemonic_generator::Language::English);
        const WipeOnExit wipeBytes(bytes);
        // A valid phrase can hold more than a key: 24 words give 32 bytes, but 27 words give 36
        // and are refused here.
        refuseLongKey(bytes);
        adopt(bytes, phrase);
        return true;
    } catch (const std::exception &e) {
        LOGF << e.what();
        return false;
    }
}

bool KeyGenerator::InitPrivateKey(const secure_string_t &text)
{
    // Length alone picks the format. A full key in hex has 64 digits, or 66 with the prefix, so it
    // never takes the private-key text branch.
    static constexpr std::size_t kPrivateKeyTextSize = 56;
    secure_bytes_t bytes;
    // Set on the still empty vector, so it covers the bytes that either branch assigns.
    const WipeOnExit wipeBytes(bytes);
    if (text.size() == kPrivateKeyTextSize) {
        secure_string_t hex = DecodePrivateKey(text);
        const WipeOnExit wipeHex(hex);
        if (hex.empty()) {
            return false;
        }
        bytes = HexToBytes(hex);
    } else {
        bytes = HexToBytes(text);
    }
    // toWordlist accepts no bytes and gives an empty phrase, so an empty result has to stop here.
    if (bytes.empty()) {
        return false;
    }
    return InitPrivateKey(bytes);
}

bool KeyGenerator::InitPrivateKey(const secure_bytes_t &bytes)
{
    try {
        // toWordlist alone would let up to 1024 bytes through. It refuses lengths that are no
        // multiple of 4, so 31 bytes fail, while 28 bytes get a phrase of 21 words.
        refuseLongKey(bytes);
        // The phrase first: a key without a phrase (wrong length) is never taken.
        secure_string_t phrase = mnemonic_generator::toWordlist(bytes, mnemonic_generator::Language::English);
        const WipeOnExit wipePhrase(phrase);
        adopt(bytes, phrase);
        return true;
    } catch (const std::exception &e) {
        LOGF << e.what();
        return false;
    }
}

// Judges words, count and checksum, not whether the bytes can be a key, so true does not promise
// that InitMnemonic succeeds.
bool KeyGenerator::IsMnemonicValid(const secure_string_t &phrase) const
{
    try {
        secure_bytes_t bytes
            = mnemonic_generator::fromWordlist(phrase, mnemonic_generator::Language::English);
        Wipe(bytes);
        return true;
    } catch (const std::exception &e) {
        // Only the fixed reason: the word or character at fault may be part of the phrase.
        LOGF << e.what();
        return false;
    }
}

secure_string_t KeyGenerator::GetMnemonic() const
{
    // Checked in debug builds only; in a release build the result without a key is an empty
    // string, not an exception.
    Q_ASSERT_X(!m_data.mnemonic.empty(), "KeyGenerator::GetMnemonic", "a key has been set");
    return m_data.mnemonic;
}

secure_bytes_t KeyGenerator::GetPrivateKey() const
{
    return m_key.getPrivKey();
}

secure_bytes_t KeyGenerator::GetEntropy() const
{
    return m_key.getPrivKey();
}

secure_bytes_t KeyGenerator::GetPublicKey(bool compressed) const
{
    return m_key.getPubKey(compressed);
}

secure_string_t KeyGenerator::GetAddress()
{
    return EncodeAddress();
}

secure_string_t KeyGenerator::EncodeAddress()
{
    // Filled means computed for the present key, because adopt clears it with each change.
    if (!m_data.address.empty()) {
        return m_data.address;
    }
    const secure_bytes_t keyHash = EncodeAddressBitcoinLike();
    const secure_bytes_t version = ParamBytes(AddressPubkeyhashVersion);
    const secure_bytes_t checksumValue = ParamBytes(AddressChecksumValue);
    LOGV << "address-pubkeyhash-version: " << BytesToHex(version);
    // The 4 version bytes are spread among the 20 hash bytes, giving 24; the 4 checksum bytes
    // bring the input of Base58 to 28.
    const secure_bytes_t extended = MultichainText::SpreadVersionBytes(keyHash, version);
    LOGV << "Public key ripemd160 extended:" << BytesToHex(extended);
    // The checksum is XORed with a chain parameter, so the same key has another address text on a
    // chain with other parameters.
    const MultichainText::ChecksumSteps steps(extended, checksumValue);
    LOGV << "Public key extended sha256: " << BytesToHex(steps.sha);
    LOGV << "Public key extended sha256 x 2: " << BytesToHex(steps.sha2);
    LOGV << "Public key checksum: " << BytesToHex(steps.checksum);
    LOGV << "address-checksum-value: " << BytesToHex(checksumValue);
    LOGV << "Public checksum xored: " << BytesToHex(steps.xored);
    LOGV << "Public key final: " << BytesToHex(steps.final);
    m_data.address = EncodeBase58(steps.final);
    LOGV << "Public key encoded base58: " << m_data.address;
    return m_data.address;
}

std::vector<uint8_t> KeyGenerator::EncodeAddressBitcoinLike() const
{
    // The form matters: hashing the 65-byte form would give a different address for the same key.
    const secure_bytes_t publicKey = GetPublicKey(true);
    LOGV << "Public key ecsda:" << BytesToHex(publicKey);
    const secure_bytes_t sha = SHA256::bytesToBytesHash(publicKey);
    LOGV << "Public key sha256:" << BytesToHex(sha);
    const bitcoin::short_hash ripemd = bitcoin::ripemd160_hash(sha);
    const std::vector<uint8_t> keyHash(ripemd.begin(), ripemd.end());
    LOGV << "Public key ripemd160:" << BytesToHex(keyHash);
    return keyHash;
}

secure_string_t KeyGenerator::GetMultichainPrivateKey()
{
    if (!m_data.privateKeyText.empty()) {
        return m_data.privateKeyText;
    }
    secure_bytes_t key = m_key.getPrivKey();
    const WipeOnExit wipeKey(key);
    // Sized up front: growing it would release an unwiped copy of the key.
    secure_bytes_t payload;
    const WipeOnExit wipePayload(payload);
    payload.reserve(key.size() + 1);
    payload.assign(key.begin(), key.end());
    payload.push_back(kCompressedKeyFlag);
    // With 4 version and 4 checksum bytes the 33-byte payload becomes 41 bytes before Base58, the
    // longer of the two sizes DecodePrivateKey accepts.
    m_data.privateKeyText
        = MultichainText::Encode(payload, ParamBytes(PrivateKeyVersion), ParamBytes(AddressChecksumValue));
    return m_data.privateKeyText;
}

secure_string_t KeyGenerator::DecodePrivateKey(const secure_string_t &text)
{
    secure_bytes_t key;
    const WipeOnExit wipeKey(key);
    if (!MultichainText::Decode(key, text, ParamBytes(PrivateKeyVersion), ParamBytes(AddressChecksumValue))) {
        return {};
    }
    // 32 key bytes, or 33 with the compressed-key flag, which is not examined.
    if (key.size() != kMaxKeyBytes && key.size() != kMaxKeyBytes + 1) {
        return {};
    }
    // Drops the flag of a 33-byte payload and leaves a 32-byte one unchanged.
    key.resize(kMaxKeyBytes);
    return BytesToHex(key);
}

QString KeyGenerator::GetScripthashReversed() const
{
    const secure_bytes_t publicKey = GetPublicKey(true);
    // bitcoin_short_hash does in one call the SHA-256 and RIPEMD-160 that EncodeAddressBitcoinLike
    // does in two, so script and address name the same key hash.
    const bitcoin::script payToKeyHash(
        bitcoin::script::to_pay_key_hash_pattern(bitcoin::bitcoin_short_hash(publicKey)));
    // false leaves out the length prefix; with it the digest would differ and the server would
    // find nothing under it.
    const bitcoin::data_chunk scriptBytes = payToKeyHash.to_data(false);
    LOGV << "Scriphash bytes: " << BytesToHex(scriptBytes);
    secure_bytes_t digest = SHA256::bytesToBytesHash(scriptBytes);
    LOGV << "Scriphash bytes after sha256: " << BytesToHex(digest);
    // Reversed as bytes, before the hex step: 12 34 becomes 3412, whereas reversing the text would
    // give 4321.
    std::reverse(digest.begin(), digest.end());
    const std::string reversed = BytesToHex(digest);
    LOGV << "Scriphash reversed: " << reversed;
    return QString::fromStdString(reversed);
}

QString KeyGenerator::GetHash160() const
{
    return QString::fromStdString(BytesToHex(EncodeAddressBitcoinLike()));
}

secure_bytes_t KeyGenerator::ParamBytes(BlockchainParamIndex index)
{
    const secure_bytes_t bytes = HexToBytes(blockchainparams[index].value);
    // Version and checksum parameters both come through here, so this one debug check covers the
    // length of each.
    Q_ASSERT_X(bytes.size() == MultichainText::kChecksumSize, "KeyGenerator::ParamBytes", "4 bytes");
    return bytes;
}

} // namespace vlywallet
