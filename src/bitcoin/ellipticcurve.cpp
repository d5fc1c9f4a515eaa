#include "bitcoin/ellipticcurve.h"

#include "common/securetypes.h"

#include <openssl/rand.h>
#include <secp256k1.h>

namespace bitcoin {
namespace {

// One context for the process: after creation it is only read, which the library allows from
// any number of threads. It is blinded with fresh randomness against side channels.
const secp256k1_context* context()
{
    static const secp256k1_context* const instance = [] {
        secp256k1_context* ctx = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
        unsigned char seed[32];
        // Blinding only hardens the context; signatures are the same without it.
        if (RAND_bytes(seed, sizeof seed) == 1) {
            const int blinded = secp256k1_context_randomize(ctx, seed);
            (void)blinded;
        }
        vlywallet::Wipe(seed, sizeof seed);
        return ctx;
    }();
    return instance;
}

bool parseSignature(secp256k1_ecdsa_signature& out, const data_chunk& der)
{
    return !der.empty() && secp256k1_ecdsa_signature_parse_der(context(), &out, der.data(), der.size()) == 1;
}

} // namespace

bool verify_secret(const uint8_t* secret)
{
    return secp256k1_ec_seckey_verify(context(), secret) == 1;
}

bool secret_to_public(ec_compressed& out, const ec_secret& secret)
{
    secp256k1_pubkey key;
    if (secp256k1_ec_pubkey_create(context(), &key, secret.data()) != 1)
        return false;
    size_t size = out.size();
    return secp256k1_ec_pubkey_serialize(context(), out.data(), &size, &key, SECP256K1_EC_COMPRESSED) == 1
        && size == out.size();
}

bool sign_der(data_chunk& out, const uint8_t* secret, const hash_digest& hash)
{
    secp256k1_ecdsa_signature signature;
    // A null nonce function selects RFC 6979; the library always returns low S.
    if (secp256k1_ecdsa_sign(context(), &signature, hash.data(), secret, nullptr, nullptr) != 1)
        return false;
    unsigned char der[72];
    size_t size = sizeof der;
    if (secp256k1_ecdsa_signature_serialize_der(context(), der, &size, &signature) != 1)
        return false;
    out.assign(der, der + size);
    return true;
}

bool verify_signature(const data_chunk& public_key, const hash_digest& hash, const data_chunk& der_signature)
{
    secp256k1_pubkey key;
    secp256k1_ecdsa_signature signature;
    if (public_key.empty()
        || secp256k1_ec_pubkey_parse(context(), &key, public_key.data(), public_key.size()) != 1
        || !parseSignature(signature, der_signature))
        return false;
    secp256k1_ecdsa_signature_normalize(context(), &signature, &signature);
    return secp256k1_ecdsa_verify(context(), &signature, hash.data(), &key) == 1;
}

bool is_low_s(const data_chunk& der_signature)
{
    secp256k1_ecdsa_signature signature;
    return parseSignature(signature, der_signature)
        && secp256k1_ecdsa_signature_normalize(context(), nullptr, &signature) == 0;
}

} // namespace bitcoin
