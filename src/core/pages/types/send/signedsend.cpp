/*
 * Opens a send by decoding the destination before it creates the signer, then signs a private copy
 * of the transaction and hands it over only once signing has succeeded.
 */
#include "signedsend.h"

#include "sendscripts.h"
#include "sendtexts.h"

#include <utility>

namespace vlywallet {

using sendtexts::fail;
using sendtexts::kSignFailed;

namespace {
const bitcoin::short_hash kNoKeyHash {};
} // namespace

bool SignedSend::Open(QString &error, const QString &address, const char *badDestination)
{
    if (!SendScripts::DestinationKeyHash(m_destination, address))
        return fail(error, badDestination);
    // Built in place, since the signer cannot be copied. A repeated Open destroys the previous
    // signer, which wipes its key.
    m_signer.emplace();
    if (!m_signer->IsReady())
        return fail(error, kSignFailed);
    return true;
}

const bitcoin::short_hash &SignedSend::OwnKeyHash() const
{
    // The fallback has static storage, so the returned reference outlives the call.
    return m_signer ? m_signer->KeyHash() : kNoKeyHash;
}

bool SignedSend::Sign(bitcoin::transaction &out, QString &error, bitcoin::transaction tx,
                      const std::vector<bitcoin::script> &prevoutScripts) const
{
    // SignAll may stop with some inputs already signed, but tx is this call's own copy.
    if (!m_signer || !m_signer->SignAll(tx, prevoutScripts))
        return fail(error, kSignFailed);
    out = std::move(tx);
    return true;
}

} // namespace vlywallet
