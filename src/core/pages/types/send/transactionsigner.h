#pragma once

#include "bitcoin/datachunk.h"
#include "bitcoin/hash.h"
#include "bitcoin/script.h"
#include "bitcoin/transaction.h"

#include <cstdint>
#include <vector>

namespace vlywallet {

/// Signs the inputs of a send with the wallet's key. The key is read from KeyGenerator once,
/// when the signer is made, and its bytes are wiped when the signer goes.
class TransactionSigner
{
public:
    /// Reads the private key and the compressed public key; without a wallet key the signer is
    /// not ready and signs nothing.
    TransactionSigner();
    ~TransactionSigner();
    TransactionSigner(const TransactionSigner &) = delete;
    TransactionSigner &operator=(const TransactionSigner &) = delete;

    [[nodiscard]] bool IsReady() const { return m_ready; }
    /// The wallet's own key hash (of its compressed public key); all zero while not ready.
    [[nodiscard]] const bitcoin::short_hash &KeyHash() const { return m_keyHash; }

    /// Signs input `index` of `tx`, which spends an output locked by `prevoutScript`: legacy
    /// signature hash with hash type ALL, then sets the input script to the push of the
    /// endorsement and the push of the compressed public key. False, input untouched, when no
    /// endorsement can be made.
    [[nodiscard]] bool SignInput(bitcoin::transaction &tx, std::uint32_t index,
                                 const bitcoin::script &prevoutScript) const;

    /// Signs every input, input i against `prevoutScripts[i]`; false at the first that cannot be
    /// signed (or when the counts differ).
    [[nodiscard]] bool SignAll(bitcoin::transaction &tx,
                               const std::vector<bitcoin::script> &prevoutScripts) const;

private:
    bitcoin::data_chunk m_privateKey;
    bitcoin::data_chunk m_publicKey;
    bitcoin::short_hash m_keyHash {};
    bool m_ready {false};
};

} // namespace vlywallet
