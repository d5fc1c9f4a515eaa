#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/ellipticcurve.h"
#include "bitcoin/script.h"
#include "bitcoin/transaction.h"

#include <cstdint>

namespace bitcoin {

/// A DER-encoded ECDSA signature followed by its one-byte signature hash type.
using endorsement = data_chunk;

/// Signs input `input_index` of `tx`, which spends an output locked by `prevout_script`: the
/// legacy signature hash of `sighash_type` (only `sighash_all`), ECDSA on secp256k1 with the
/// RFC 6979 nonce and low S, DER, then the hash-type byte. False (and `out` empty) when the
/// index, the hash type or the key is not valid.
[[nodiscard]] bool create_endorsement(endorsement& out, const ec_secret& secret, const script& prevout_script,
                                      const transaction& tx, uint32_t input_index, uint8_t sighash_type);
/// The same for a key held as bytes; false unless there are exactly 32 of them. The key is
/// used where it lies, not copied.
[[nodiscard]] bool create_endorsement(endorsement& out, const data_chunk& secret,
                                      const script& prevout_script, const transaction& tx,
                                      uint32_t input_index, uint8_t sighash_type);

/// True when the endorsement signs input `input_index` of `tx` against `prevout_script` under
/// the public key, with the hash type its last byte names.
[[nodiscard]] bool check_endorsement(const endorsement& endorsement, const data_chunk& public_key,
                                     const script& prevout_script, const transaction& tx,
                                     uint32_t input_index);

} // namespace bitcoin
