#pragma once

#include "bitcoin/transaction.h"
#include "electrum/records/btcutxoelement.h"

#include <QString>

#include <vector>

namespace vlywallet {

/// The coin send from its unspent outputs to the signed transaction: the amount, the selection
/// of inputs, the destination and change outputs, and a signature on every input. It pays no
/// fee: the outputs spend exactly what the inputs hold.
class CoinSendBuilder
{
public:
    CoinSendBuilder() = delete;

    /// Builds and signs the transaction that pays `amount` (coins, decimal, "," read as ".") to
    /// `address`, spending outputs of `utxos` of positive value in list order until they cover it,
    /// with the rest back to the wallet's own address. Checks run in that order; the first that
    /// fails gives false with the user's text in `error`.
    [[nodiscard]] static bool Build(bitcoin::transaction &out, QString &error,
                                    const std::vector<electrum::btc_utxo::BtcUtxoElement> &utxos,
                                    const QString &amount, const QString &address);
};

} // namespace vlywallet
