#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"

#include <array>
#include <cstdint>

namespace bitcoin {

using ec_secret = std::array<uint8_t, 32>;
using ec_compressed = std::array<uint8_t, 33>;

/// True when the 32 bytes are a valid secp256k1 private key (not 0, below the group order).
[[nodiscard]] bool verify_secret(const uint8_t* secret);

/// The compressed public key of a private key; false when the key is not valid.
[[nodiscard]] bool secret_to_public(ec_compressed& out, const ec_secret& secret);

/// ECDSA over secp256k1 with the RFC 6979 nonce; the signature is low-S and DER encoded.
/// `secret` points at 32 bytes. False when the key is not valid.
[[nodiscard]] bool sign_der(data_chunk& out, const uint8_t* secret, const hash_digest& hash);

/// Checks a DER signature of `hash` against a public key (33 or 65 bytes). The signature is
/// normalised to low S first, so that signatures of old transactions verify as well.
[[nodiscard]] bool verify_signature(const data_chunk& public_key, const hash_digest& hash,
                                    const data_chunk& der_signature);

/// True for a parseable DER signature whose S is already in the lower half of the order.
[[nodiscard]] bool is_low_s(const data_chunk& der_signature);

} // namespace bitcoin
