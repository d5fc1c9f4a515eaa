/*
 * Keeps one elliptic-curve key and converts it to and from bytes through OpenSSL's low-level EC
 * calls. Each way of setting a key fills a fresh curve key, checks every step and swaps it in
 * last, so the getters see either the old key or a complete new one. The getters work only after
 * one of the setters or newKey has succeeded. The macro has to precede the OpenSSL headers, since
 * it silences their deprecation warnings for these calls.
 */
#define OPENSSL_SUPPRESS_DEPRECATED

#include "core/crypto/secp256k1_key.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>
#include <stdexcept>

namespace {

// Overwrites the number before freeing it, because it holds a private key.
struct BignumClearFree
{
    void operator()(BIGNUM *number) const { BN_clear_free(number); }
};
struct ContextFree
{
    void operator()(BN_CTX *context) const { BN_CTX_free(context); }
};
struct PointFree
{
    void operator()(EC_POINT *point) const { EC_POINT_free(point); }
};

} // namespace

// Defined here because the header only forward-declares the OpenSSL type.
void secp256k1_key::KeyFree::operator()(ec_key_st *key) const
{
    EC_KEY_free(key);
}

// Gives a key that knows its curve but has no private or public part yet. The result is null when
// OpenSSL fails, so callers test it before use.
secp256k1_key::KeyPtr secp256k1_key::newCurveKey()
{
    KeyPtr key(EC_KEY_new_by_curve_name(NID_secp256k1));
    if (key) {
        EC_KEY_set_conv_form(key.get(), POINT_CONVERSION_COMPRESSED);
    }
    return key;
}

// Allocates the curve key but leaves m_keySet false, so both getters throw until a key is set.
secp256k1_key::secp256k1_key()
    : m_key(newCurveKey())
{
    if (!m_key) {
        throw std::runtime_error("secp256k1_key::secp256k1_key() : EC_KEY_new_by_curve_name failed.");
    }
}

secp256k1_key::~secp256k1_key() = default;

void secp256k1_key::newKey()
{
    // Made aside and swapped in, so a failure leaves the held key alone.
    KeyPtr fresh = newCurveKey();
    if (!fresh || EC_KEY_generate_key(fresh.get()) != 1) {
        throw std::runtime_error("secp256k1_key::newKey() : EC_KEY_generate_key failed.");
    }
    EC_KEY_set_conv_form(fresh.get(), POINT_CONVERSION_COMPRESSED);
    m_key.swap(fresh);
    m_keySet = true;
}

void secp256k1_key::setPrivKey(const std::vector<uint8_t> &bytes)
{
    // An empty vector may have a null data pointer. This byte gives OpenSSL a valid address with
    // length 0, which reads as the number 0 and is then refused by the range check.
    static const unsigned char noBytes = 0;
    const unsigned char *data = bytes.empty() ? &noBytes : bytes.data();
    std::unique_ptr<BIGNUM, BignumClearFree> k(BN_bin2bn(data, static_cast<int>(bytes.size()), nullptr));
    if (!k) {
        throw std::runtime_error("secp256k1_key::setPrivKey() : BN_bin2bn failed.");
    }
    static constexpr const char *setFailed = "secp256k1_key::setPrivKey() : EC_KEY_set_private_key failed.";
    KeyPtr fresh = newCurveKey();
    if (!fresh) {
        throw std::runtime_error(setFailed);
    }
    const EC_GROUP *group = EC_KEY_get0_group(fresh.get());
    // 0 and numbers from n up are no keys: they would give the point at infinity or an alias.
    if (BN_is_zero(k.get()) || BN_cmp(k.get(), EC_GROUP_get0_order(group)) >= 0) {
        throw std::runtime_error("secp256k1_key::setPrivKey() : key is out of range.");
    }
    std::unique_ptr<BN_CTX, ContextFree> context(BN_CTX_new());
    std::unique_ptr<EC_POINT, PointFree> point(EC_POINT_new(group));
    // Setting a private key in OpenSSL does not derive the public one, so the point is computed
    // here as k times the curve's generator and stored beside it. Without it, getPubKey would find
    // no point.
    if (!context || !point || EC_POINT_mul(group, point.get(), k.get(), nullptr, nullptr, context.get()) != 1
        || EC_KEY_set_private_key(fresh.get(), k.get()) != 1
        || EC_KEY_set_public_key(fresh.get(), point.get()) != 1) {
        throw std::runtime_error(setFailed);
    }
    // After the swap the previous key belongs to the local pointer and is freed on return.
    m_key.swap(fresh);
    m_keySet = true;
}

void secp256k1_key::setPubKey(const std::vector<uint8_t> &bytes)
{
    if (bytes.empty()) {
        throw std::runtime_error("secp256k1_key::setPubKey() : pubkey is empty.");
    }
    KeyPtr fresh = newCurveKey();
    // The parser takes the address of both pointers and moves the data pointer forward, so it gets
    // local copies. The target must already have its curve, which newCurveKey provides.
    EC_KEY *target = fresh.get();
    const unsigned char *data = bytes.data();
    if (!fresh || !o2i_ECPublicKey(&target, &data, static_cast<long>(bytes.size()))) {
        throw std::runtime_error("secp256k1_key::setPubKey() : o2i_ECPublicKey failed.");
    }
    m_key.swap(fresh);
    m_keySet = true;
}

std::vector<uint8_t> secp256k1_key::getPrivKey() const
{
    if (!m_keySet) {
        throw std::runtime_error("secp256k1_key::getPrivKey() : key is not set.");
    }
    const BIGNUM *priv = EC_KEY_get0_private_key(m_key.get());
    std::vector<uint8_t> bytes(32, 0);
    // The private part is null after setPubKey, even though m_keySet is true, so this case throws
    // too. Padding goes in front: the number 1 becomes 31 zero bytes and then 01.
    if (!priv || BN_bn2binpad(priv, bytes.data(), static_cast<int>(bytes.size())) != 32) {
        throw std::runtime_error("secp256k1_key::getPrivKey() : EC_KEY_get0_private_key failed.");
    }
    return bytes;
}

std::vector<uint8_t> secp256k1_key::getPubKey(bool compressed) const
{
    if (!m_keySet) {
        throw std::runtime_error("secp256k1_key::getPubKey() : key is not set.");
    }
    // The form is passed per call instead of switching the shared key's form, so concurrent
    // readers of the compressed key never see the other form.
    const point_conversion_form_t form
        = compressed ? POINT_CONVERSION_COMPRESSED : POINT_CONVERSION_UNCOMPRESSED;
    const EC_GROUP *group = EC_KEY_get0_group(m_key.get());
    const EC_POINT *point = EC_KEY_get0_public_key(m_key.get());
    // A call without a buffer only returns the length needed; a missing point counts as length 0.
    const std::size_t length = point ? EC_POINT_point2oct(group, point, form, nullptr, 0, nullptr) : 0;
    if (length == 0) {
        throw std::runtime_error("secp256k1_key::getPubKey() : i2o_ECPublicKey failed.");
    }
    std::vector<uint8_t> bytes(length, 0);
    // The length must also match the form asked for. The point at infinity, for instance, encodes
    // as a single byte and is refused here.
    if (EC_POINT_point2oct(group, point, form, bytes.data(), bytes.size(), nullptr) != length
        || length != (compressed ? 33u : 65u)) {
        throw std::runtime_error("secp256k1_key::getPubKey() : i2o_ECPublicKey returned unexpected size.");
    }
    return bytes;
}
