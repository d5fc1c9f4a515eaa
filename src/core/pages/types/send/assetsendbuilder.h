#pragma once

#include "assetssendhelper.h"
#include "bitcoin/datachunk.h"
#include "bitcoin/transaction.h"

#include <QString>
#include <QVariantMap>

#include <vector>

namespace vlywallet {

/// The asset send from its candidates (unspent outputs of value 0 with the assets they hold) to
/// the signed transaction: the selection per requested asset, the send and change payloads, the
/// two asset outputs and a signature on every input against the script of the output it spends.
/// No coin moves: every input and output has value 0.
class AssetSendBuilder
{
public:
    AssetSendBuilder() = delete;

    /// The assets a candidate's funding output holds, one per entry of its asset list, in order;
    /// none when the output has no asset list or no script text. False with the user's text in
    /// `error` when the output lies outside the funding transaction or an entry lacks its name,
    /// issue id or a quantity of 0 or more.
    [[nodiscard]] static bool HeldAssets(std::vector<Structs::Asset> &out, QString &error,
                                         const AssetsSendHelper &candidate);

    /// Builds and signs the transfer of `selected` (asset name to count) to `address`. Checks run
    /// in the order of the steps; the first that fails gives false with the user's text in `error`.
    [[nodiscard]] static bool Build(bitcoin::transaction &out, QString &error,
                                    const std::vector<AssetsSendHelper> &candidates,
                                    const QVariantMap &selected, const QString &address);

    /// The asset-transfer payload of a list: every asset of every entry, one entry per name with
    /// the summed quantity and the first issue id. Empty for a list without assets. False with
    /// the user's text in `error` when an issue id is unusable or a sum overflows.
    [[nodiscard]] static bool assetsToMetadata(bitcoin::data_chunk &out, QString &error,
                                               const std::vector<AssetsSendHelper> &list);

    /// Picks, per requested name in ascending order, the candidates that give it, in candidate
    /// order: `sendList` gets what each output gives, `changeList` what each spent output
    /// returns to the wallet.
    [[nodiscard]] static bool SelectAssets(std::vector<AssetsSendHelper> &sendList,
                                           std::vector<AssetsSendHelper> &changeList, QString &error,
                                           const std::vector<AssetsSendHelper> &candidates,
                                           const QVariantMap &selected);
};

} // namespace vlywallet
