/*
 * Loads the wallet's key pair once and uses it to fill in the input scripts of a transaction. The
 * constructor marks the signer ready only after both keys are read, the public key has the
 * expected length and its hash is stored. SignAll then checks the counts and passes the inputs in
 * order to SignInput, which refuses to work without that ready state.
 */
#include "transactionsigner.h"

#include "bitcoin/endorsement.h"
#include "bitcoin/operation.h"
#include "bitcoin/sighash.h"
#include "common/log/log.h"
#include "core/keygenerator.h"

#include <exception>

namespace vlywallet {

namespace {
// One parity prefix byte and the 32-byte x coordinate.
constexpr std::size_t kCompressedKeySize = 33;
} // namespace

TransactionSigner::TransactionSigner()
{
    // Catching here lets construction finish, so the destructor still wipes a private key that was
    // read before GetPublicKey threw.
    try {
        m_privateKey = KeyGenerator::Instance().GetPrivateKey();
        m_publicKey = KeyGenerator::Instance().GetPublicKey(true);
    } catch (const std::exception &e) {
        // Only the reason: the exception never carries key bytes.
        LOGW << "No wallet key to sign with: " << e.what();
        return;
    }
    if (m_publicKey.size() != kCompressedKeySize)
        return;
    m_keyHash = bitcoin::bitcoin_short_hash(m_publicKey);
    m_ready = true;
}

TransactionSigner::~TransactionSigner()
{
    Wipe(m_privateKey);
}

bool TransactionSigner::SignInput(bitcoin::transaction &tx, std::uint32_t index,
                                  const bitcoin::script &prevoutScript) const
{
    if (!m_ready)
        return false;
    bitcoin::endorsement endorsement;
    if (!bitcoin::create_endorsement(endorsement, m_privateKey, prevoutScript, tx, index,
                                     bitcoin::sighash_all))
        return false;
    const bitcoin::operation::list ops {bitcoin::operation(std::move(endorsement), true),
                                        bitcoin::operation(m_publicKey, true)};
    // The legacy digest leaves out the scripts of the other inputs, so filling this one keeps
    // earlier signatures valid.
    tx.inputs()[index].set_script(bitcoin::script(ops));
    return true;
}

bool TransactionSigner::SignAll(bitcoin::transaction &tx,
                                const std::vector<bitcoin::script> &prevoutScripts) const
{
    // Equal counts keep both index lookups in the loop within range.
    if (prevoutScripts.size() != tx.inputs().size())
        return false;
    for (std::uint32_t i = 0; i < prevoutScripts.size(); ++i) {
        if (!SignInput(tx, i, prevoutScripts[i]))
            return false;
    }
    return true;
}

} // namespace vlywallet
