#pragma once

#include "bitcoin/hash.h"
#include "bitcoin/script.h"
#include "bitcoin/transaction.h"
#include "transactionsigner.h"

#include <QString>

#include <optional>
#include <vector>

namespace vlywallet {

/// The steps that close both sends once their inputs are chosen: the destination's key hash and
/// the wallet's signer (`Open`), then, after the caller has added its outputs, a signature on
/// every input (`Sign`). The signer reads the key only once the destination is known to be good.
class SignedSend
{
public:
    /// Decodes `address` and reads the wallet's key, in that order. False with `badDestination`
    /// (Latin-1) in `error` when the address is not one of this chain, or with the signing
    /// failure when the wallet has no key.
    [[nodiscard]] bool Open(QString &error, const QString &address, const char *badDestination);

    /// The key hash the send pays, once `Open` has succeeded.
    [[nodiscard]] const bitcoin::short_hash &Destination() const { return m_destination; }
    /// The wallet's own key hash, for change, once `Open` has succeeded.
    [[nodiscard]] const bitcoin::short_hash &OwnKeyHash() const;

    /// Signs every input of `tx`, input i against `prevoutScripts[i]`, and moves it into `out`.
    /// False with the signing failure in `error`, `out` untouched, when one cannot be signed,
    /// when the counts differ or when `Open` has not succeeded.
    [[nodiscard]] bool Sign(bitcoin::transaction &out, QString &error, bitcoin::transaction tx,
                            const std::vector<bitcoin::script> &prevoutScripts) const;

private:
    bitcoin::short_hash m_destination {};
    std::optional<TransactionSigner> m_signer;
};

} // namespace vlywallet
