#include "bitcoin/endorsement.h"

#include "bitcoin/sighash.h"

namespace bitcoin {
namespace {

bool endorse(endorsement& out, const uint8_t* secret, const script& prevout_script, const transaction& tx,
             uint32_t input_index, uint8_t sighash_type)
{
    out.clear();
    hash_digest sighash {};
    data_chunk signature;
    if (!legacy_signature_hash(sighash, tx, input_index, prevout_script, sighash_type)
        || !sign_der(signature, secret, sighash))
        return false;
    signature.push_back(sighash_type);
    out = std::move(signature);
    return true;
}

} // namespace

bool create_endorsement(endorsement& out, const ec_secret& secret, const script& prevout_script,
                        const transaction& tx, uint32_t input_index, uint8_t sighash_type)
{
    return endorse(out, secret.data(), prevout_script, tx, input_index, sighash_type);
}

bool create_endorsement(endorsement& out, const data_chunk& secret, const script& prevout_script,
                        const transaction& tx, uint32_t input_index, uint8_t sighash_type)
{
    // `sign_der` gets a bare pointer and reads 32 bytes from it, so the length must be settled
    // here.
    if (secret.size() != ec_secret().size()) {
        out.clear();
        return false;
    }
    return endorse(out, secret.data(), prevout_script, tx, input_index, sighash_type);
}

bool check_endorsement(const endorsement& endorsement, const data_chunk& public_key,
                       const script& prevout_script, const transaction& tx, uint32_t input_index)
{
    if (endorsement.empty())
        return false;
    const data_chunk signature(endorsement.begin(), endorsement.end() - 1);
    hash_digest sighash {};
    return legacy_signature_hash(sighash, tx, input_index, prevout_script, endorsement.back())
        && verify_signature(public_key, sighash, signature);
}

} // namespace bitcoin
