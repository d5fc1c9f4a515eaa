/*
 * Ties an unspent output to the transaction that made it and to a list of assets, and edits such
 * lists by asset name. The asset send compares entries with IsSameOutput to keep one entry per
 * output, and reads the spent script through FundingOutput.
 */
#include "assetssendhelper.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vlywallet {

AssetsSendHelper::AssetsSendHelper(std::vector<Structs::Asset> assets,
                                   electrum::btc_utxo::BtcUtxoElement utxo,
                                   electrum::transaction_verbose::TransactionVerbose transaction)
    : assets(std::move(assets))
    , utxo(std::move(utxo))
    , transaction(std::move(transaction))
{
}

bool AssetsSendHelper::IsSameOutput(const AssetsSendHelper &other) const
{
    return utxo.tx_hash == other.utxo.tx_hash && utxo.tx_pos == other.utxo.tx_pos;
}

const electrum::transaction_verbose::Vout *AssetsSendHelper::FundingOutput() const
{
    // With two outputs, indexes 0 and 1 are found and 2 gives null. The result points into the
    // transaction's list and lasts no longer than it.
    if (!transaction.vout || utxo.tx_pos < 0
        || static_cast<std::uint64_t>(utxo.tx_pos) >= transaction.vout->size())
        return nullptr;
    return &(*transaction.vout)[static_cast<std::size_t>(utxo.tx_pos)];
}

void SetAssetQuantity(std::vector<Structs::Asset> &list, const Structs::Asset &asset, qint64 quantity)
{
    if (quantity < 0)
        return;
    const auto found = std::find_if(
        list.begin(), list.end(), [&asset](const Structs::Asset &entry) { return entry.name == asset.name; });
    // Removing at 0 keeps an asset that is given away whole out of the change payload.
    if (quantity == 0) {
        if (found != list.end())
            list.erase(found);
        return;
    }
    if (found != list.end()) {
        found->qty = quantity;
        return;
    }
    Structs::Asset added = asset;
    added.qty = quantity;
    list.push_back(std::move(added));
}

} // namespace vlywallet
