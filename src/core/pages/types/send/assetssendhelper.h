#pragma once

#include "core/records/asset.h"
#include "electrum/records/btcutxoelement.h"
#include "electrum/records/transactionverbose.h"

#include <QtGlobal>

#include <vector>

namespace vlywallet {

/// One unspent output that the asset send considers: what it holds (or, in the send and change
/// lists, what it gives to the destination or returns to the wallet), the output itself and
/// the verbose transaction that made it.
struct AssetsSendHelper
{
    AssetsSendHelper(std::vector<Structs::Asset> assets, electrum::btc_utxo::BtcUtxoElement utxo,
                     electrum::transaction_verbose::TransactionVerbose transaction);

    /// Two entries stand for the same output when transaction id and index are equal.
    [[nodiscard]] bool IsSameOutput(const AssetsSendHelper &other) const;
    /// The output at index `tx_pos` of the funding transaction; null when the transaction has no
    /// output list or the index lies outside it.
    [[nodiscard]] const electrum::transaction_verbose::Vout *FundingOutput() const;

    std::vector<Structs::Asset> assets;
    electrum::btc_utxo::BtcUtxoElement utxo;
    electrum::transaction_verbose::TransactionVerbose transaction;
};

/// Sets the quantity of the first entry named like `asset`: 0 removes that entry, a positive
/// quantity replaces its `qty` or appends a copy of `asset` with it, a negative one does nothing.
void SetAssetQuantity(std::vector<Structs::Asset> &list, const Structs::Asset &asset, qint64 quantity);

} // namespace vlywallet
