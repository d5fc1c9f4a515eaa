/*
 * Turns requested asset counts into a signed transaction whose outputs all have value 0. Build
 * lets SelectAssets split the candidates' holdings into a send list and a change list, which name
 * the same outputs in the same order. The send list gives the inputs and, later, the script each
 * signature is made against, so its order must not change in between. Both lists become payloads
 * through assetsToMetadata, and SignedSend supplies the key hashes and signs last. HeldAssets
 * stands apart from that path: it reads a candidate's assets, which Build expects to be filled in
 * already.
 */
#include "assetsendbuilder.h"

#include "assettransferpayload.h"
#include "common/hex.h"
#include "sendscripts.h"
#include "sendtexts.h"
#include "signedsend.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vlywallet {

using sendtexts::fail;
using sendtexts::failFor;

namespace {

const char *const kOutsideOutputs = "Build transaction for Asset failed, an unspent output lies beyond the "
                                    "outputs of its funding transaction";
const char *const kIncompleteAsset = "Build transaction for Asset failed, an asset of an unspent output has "
                                     "no name, issue id or valid quantity";
const char *const kCountTooSmall
    = "Build transaction for Asset failed, the count of asset %1 must be at least 1";
const char *const kNotEnough = "Not enough assets of type: %1 need additional %2 assets of this type!";
const char *const kInvalidTransactionId
    = "Build transaction for Asset failed, an unspent output has an invalid transaction id";
const char *const kInvalidIssueId
    = "Build transaction for Asset failed, the issue id of asset %1 is not valid";
const char *const kQuantityTooLarge
    = "Build transaction for Asset failed, the quantity of asset %1 is too large";
// An entry takes 24 bytes after the 4-byte tag, so 2730 assets make 4 + 24 * 2730 = 65524 bytes
// and one more makes 65548.
const char *const kPayloadTooLarge
    = "Build transaction for Asset failed, too many different assets for one output (at most 2730)";
const char *const kBadDestination = "Build transaction for Asset failed, can not decode destination address";
const char *const kBadFundingScript
    = "Build transaction for Asset failed, the script of a spent output is not valid hex";

/// The entry of the candidate's output; when the list has none, one is appended that holds all
/// of the candidate's assets (`withAssets`) or none.
AssetsSendHelper &entryOf(std::vector<AssetsSendHelper> &list, const AssetsSendHelper &candidate,
                          bool withAssets)
{
    const auto found = std::find_if(list.begin(), list.end(), [&candidate](const AssetsSendHelper &entry) {
        return entry.IsSameOutput(candidate);
    });
    if (found != list.end())
        return *found;
    // A new change entry starts with everything the output holds, because spending it consumes all
    // of its assets: those nobody asked for must go back to the wallet. A new send entry starts
    // empty and gains only what is given.
    list.emplace_back(withAssets ? candidate.assets : std::vector<Structs::Asset>(), candidate.utxo,
                      candidate.transaction);
    // The reference is good only until the next append to the same list, so callers use it at
    // once.
    return list.back();
}

bool makePayload(bitcoin::data_chunk &out, QString &error, const std::vector<AssetsSendHelper> &list)
{
    if (!AssetSendBuilder::assetsToMetadata(out, error, list))
        return false;
    if (out.size() > SendScripts::kMaxPayloadSize)
        return fail(error, kPayloadTooLarge);
    return true;
}

/// The script text of an output, null when the server gave none.
const std::string *scriptText(const electrum::transaction_verbose::Vout &output)
{
    return output.scriptPubKey && output.scriptPubKey->hex ? output.scriptPubKey->hex.get() : nullptr;
}

/// The script of the funding output that input `entry` spends, as the server gave it.
bool fundingScript(bitcoin::script &out, const AssetsSendHelper &entry)
{
    const auto *output = entry.FundingOutput();
    const std::string *text = output ? scriptText(*output) : nullptr;
    if (!text)
        return false;
    const bitcoin::data_chunk bytes = HexToBytes(*text);
    // Text that decodes to no bytes counts as a failure, so no input is signed against an empty
    // script.
    return !bytes.empty() && out.from_data(bytes, false);
}

QString latin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

} // namespace

bool AssetSendBuilder::HeldAssets(std::vector<Structs::Asset> &out, QString &error,
                                  const AssetsSendHelper &candidate)
{
    out.clear();
    // This must come before FundingOutput, which gives null for a missing output list too; here
    // that case means no assets, not an error.
    if (!candidate.transaction.vout)
        return true;
    const auto *output = candidate.FundingOutput();
    if (!output)
        return fail(error, kOutsideOutputs);
    // Assets without a script text are left out because Build could not sign for them:
    // fundingScript needs that text.
    if (!output->assets || !scriptText(*output))
        return true;
    out.reserve(output->assets->size());
    for (const auto &entry : *output->assets) {
        if (!entry.name || !entry.issuetxid || !entry.qty || *entry.qty < 0)
            return fail(error, kIncompleteAsset);
        Structs::Asset asset;
        asset.qty = *entry.qty;
        // UTF-8, as the wallet lists its assets: the screen asks for names in that form.
        asset.name = QString::fromStdString(*entry.name);
        asset.issuetxid = latin1(*entry.issuetxid);
        out.push_back(std::move(asset));
    }
    return true;
}

bool AssetSendBuilder::SelectAssets(std::vector<AssetsSendHelper> &sendList,
                                    std::vector<AssetsSendHelper> &changeList, QString &error,
                                    const std::vector<AssetsSendHelper> &candidates,
                                    const QVariantMap &selected)
{
    // A count below 1 would hand the change output more than the spent output holds.
    for (auto it = selected.cbegin(); it != selected.cend(); ++it) {
        // A value that does not convert to a number reads as 0 and is refused here too. All counts
        // are checked before either list is touched.
        if (it.value().toLongLong() < 1)
            return failFor(error, kCountTooSmall, it.key());
    }

    for (auto it = selected.cbegin(); it != selected.cend(); ++it) {
        const QString &name = it.key();
        qint64 need = it.value().toLongLong();
        for (const AssetsSendHelper &candidate : candidates) {
            // Only the first entry of this name in an output counts, matching SetAssetQuantity,
            // which edits the first one as well.
            const auto held
                = std::find_if(candidate.assets.begin(), candidate.assets.end(),
                               [&name](const Structs::Asset &asset) { return asset.name == name; });
            if (held == candidate.assets.end())
                continue;
            // With 10 requested and outputs holding 4 and 9, the first gives 4 and keeps 0,
            // leaving 6 to find; the second covers that, gives 6 and keeps 3.
            const bool covers = need <= held->qty;
            const qint64 give = covers ? need : held->qty;
            const qint64 keep = covers ? held->qty - need : 0;
            // Only a spent output may return anything: an entry that gives nothing stays out of
            // both lists, or the change output would carry assets no input brings.
            if (give > 0) {
                // An output that serves two names stays one entry, hence one input. If it holds
                // gold 5 and silver 7, a request for gold 2 makes send gold 2 and change gold 3,
                // silver 7; a further request for silver 7 makes send gold 2, silver 7 and change
                // gold 3.
                SetAssetQuantity(entryOf(sendList, candidate, false).assets, *held, give);
                SetAssetQuantity(entryOf(changeList, candidate, true).assets, *held, keep);
            }
            if (covers) {
                need = 0;
                break;
            }
            need -= held->qty;
        }
        if (need > 0) {
            // Passing both texts to one arg call keeps a name that contains %2 from being replaced
            // in turn.
            error = QString::fromLatin1(kNotEnough).arg(name, QString::number(need));
            return false;
        }
    }
    return true;
}

bool AssetSendBuilder::assetsToMetadata(bitcoin::data_chunk &out, QString &error,
                                        const std::vector<AssetsSendHelper> &list)
{
    AssetTransferPayload payload;
    for (const AssetsSendHelper &entry : list) {
        for (const Structs::Asset &asset : entry.assets) {
            if (!payload.Add(asset.name, asset.qty, asset.issuetxid))
                return failFor(error, kQuantityTooLarge, asset.name);
        }
    }
    QString failedName;
    if (!payload.Encode(out, failedName))
        return failFor(error, kInvalidIssueId, failedName);
    return true;
}

bool AssetSendBuilder::Build(bitcoin::transaction &out, QString &error,
                             const std::vector<AssetsSendHelper> &candidates, const QVariantMap &selected,
                             const QString &address)
{
    // SelectAssets appends without clearing, so both lists must start empty.
    std::vector<AssetsSendHelper> sendList;
    std::vector<AssetsSendHelper> changeList;
    if (!SelectAssets(sendList, changeList, error, candidates, selected))
        return false;

    bitcoin::transaction tx;
    tx.set_version(1);
    tx.inputs().reserve(sendList.size());
    for (const AssetsSendHelper &entry : sendList) {
        // A funding output exists only for an index of 0 or more below the output count, so this
        // check precedes the cast of tx_pos.
        if (!entry.FundingOutput())
            return fail(error, kOutsideOutputs);
        if (!SendScripts::AppendInput(tx, entry.utxo.tx_hash, static_cast<std::uint32_t>(entry.utxo.tx_pos)))
            return fail(error, kInvalidTransactionId);
    }

    bitcoin::data_chunk changePayload;
    bitcoin::data_chunk sendPayload;
    if (!makePayload(changePayload, error, changeList) || !makePayload(sendPayload, error, sendList))
        return false;

    SignedSend send;
    if (!send.Open(error, address, kBadDestination))
        return false;
    bitcoin::script sendScript;
    bitcoin::script changeScript;
    // Both payloads were checked against the push limit above.
    if (!SendScripts::AssetOutput(sendScript, send.Destination(), sendPayload)
        || !SendScripts::AssetOutput(changeScript, send.OwnKeyHash(), changePayload))
        return fail(error, kPayloadTooLarge);
    tx.outputs().emplace_back(0, std::move(sendScript));
    // When the spent outputs are given away whole, nothing is left to return and the transaction
    // has a single output.
    if (!changePayload.empty())
        tx.outputs().emplace_back(0, std::move(changeScript));

    std::vector<bitcoin::script> prevouts(sendList.size());
    for (std::size_t i = 0; i < sendList.size(); ++i) {
        if (!fundingScript(prevouts[i], sendList[i]))
            return fail(error, kBadFundingScript);
    }
    return send.Sign(out, error, std::move(tx), prevouts);
}

} // namespace vlywallet
