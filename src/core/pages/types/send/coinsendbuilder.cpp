/*
 * Builds and signs a coin payment. Build reads the amount text, lets selectInputs pick outputs
 * until they cover it, and turns these into unsigned inputs; SignedSend then yields the
 * destination and own key hashes and signs at the end. The payment and change together equal the
 * sum of the inputs.
 */
#include "coinsendbuilder.h"

#include "bitcoin/amount.h"
#include "sendscripts.h"
#include "sendtexts.h"
#include "signedsend.h"

#include <QByteArray>

#include <cstdint>
#include <limits>
#include <string>

namespace vlywallet {

using electrum::btc_utxo::BtcUtxoElement;

using sendtexts::fail;

namespace {

constexpr std::uint8_t kDecimalPlaces = 8;

const char *const kAmountNotCalculated = "Build transaction for VLY failed, satoshis amount not calculated";
const char *const kAmountZero = "Build transaction for VLY failed, satoshis amount are equal zero";
const char *const kBalanceNotEnough = "UTXOs (VLY) balance is not enough to make this transaction";
const char *const kInvalidTransactionId
    = "Build transaction for VLY failed, an unspent output has an invalid transaction id";
const char *const kInvalidOutputIndex
    = "Build transaction for VLY failed, an unspent output has an invalid output index";
const char *const kBadDestination = "Build transaction for VLY failed, can not decode destination address";

/// Outputs of positive value in list order until they cover the amount. The sum is never
/// formed, so values near the 64-bit limit cannot wrap it.
bool selectInputs(std::vector<const BtcUtxoElement *> &selected, std::uint64_t &change,
                  const std::vector<BtcUtxoElement> &utxos, std::uint64_t amount)
{
    // For an amount of 100 and outputs of 60 and 70, the first leaves 40 missing and the second
    // covers it with a change of 30.
    std::uint64_t missing = amount;
    for (const BtcUtxoElement &utxo : utxos) {
        // Asset outputs have value 0; spending one here would add nothing, and this transaction
        // has no output that carries assets on.
        if (utxo.value <= 0)
            continue;
        selected.push_back(&utxo);
        const auto value = static_cast<std::uint64_t>(utxo.value);
        if (value >= missing) {
            change = value - missing;
            return true;
        }
        missing -= value;
    }
    return false;
}

} // namespace

bool CoinSendBuilder::Build(bitcoin::transaction &out, QString &error,
                            const std::vector<BtcUtxoElement> &utxos, const QString &amount,
                            const QString &address)
{
    std::string amountText = amount.toUtf8().toStdString();
    for (char &c : amountText) {
        if (c == ',')
            c = '.';
    }
    std::uint64_t satoshis = 0;
    // With 8 decimal places, "1,5" arrives here as "1.5" and becomes 150000000.
    if (!bitcoin::decode_base10(satoshis, amountText, kDecimalPlaces))
        return fail(error, kAmountNotCalculated);
    // Without this check, the first positive output would cover an amount of 0 and come back whole
    // as change.
    if (satoshis == 0)
        return fail(error, kAmountZero);

    std::vector<const BtcUtxoElement *> selected;
    std::uint64_t change = 0;
    if (!selectInputs(selected, change, utxos, satoshis))
        return fail(error, kBalanceNotEnough);

    bitcoin::transaction tx;
    tx.set_version(1);
    tx.inputs().reserve(selected.size());
    for (const BtcUtxoElement *utxo : selected) {
        // A wrapped index would spend another output than the one whose value was counted.
        const bool indexFits = utxo->tx_pos >= 0 && utxo->tx_pos <= std::numeric_limits<std::uint32_t>::max();
        // An index that does not fit is passed as 0, so that a bad transaction id is still
        // reported first; the next check then stops the build.
        if (!SendScripts::AppendInput(tx, utxo->tx_hash,
                                      indexFits ? static_cast<std::uint32_t>(utxo->tx_pos) : 0))
            return fail(error, kInvalidTransactionId);
        if (!indexFits)
            return fail(error, kInvalidOutputIndex);
    }

    SignedSend send;
    if (!send.Open(error, address, kBadDestination))
        return false;
    const bitcoin::script ownScript = SendScripts::PayKeyHash(send.OwnKeyHash());
    tx.outputs().emplace_back(satoshis, SendScripts::PayKeyHash(send.Destination()));
    // An exact match leaves no change, and no output of value 0 is added.
    if (change != 0)
        tx.outputs().emplace_back(change, ownScript);

    // The coin send only spends outputs of the wallet's own script hash.
    const std::vector<bitcoin::script> prevouts(tx.inputs().size(), ownScript);
    return send.Sign(out, error, std::move(tx), prevouts);
}

} // namespace vlywallet
