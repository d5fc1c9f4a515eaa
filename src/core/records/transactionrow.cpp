/*
 * Flattens one verbose transaction into a display row. The first output supplies the amount and
 * the recipient, the second the sender, with the wallet's own address as the fallback. Every
 * optional member is tested before it is read.
 */
#include "transactionrow.h"

#include <QStringList>

namespace vlywallet::Data {

namespace {

namespace tv = electrum::transaction_verbose;

QString joinAddresses(const tv::Vout &output)
{
    if (!output.scriptPubKey || !output.scriptPubKey->addresses)
        return {};
    QStringList addresses;
    for (const auto &address : *output.scriptPubKey->addresses)
        addresses << QString::fromStdString(address);
    return addresses.join(QLatin1Char('\n'));
}

// "A : 5,B : 12". Entries that lack a name or a quantity have nothing to show and are left out.
QString assetText(const std::vector<tv::Asset> &assets)
{
    QStringList pieces;
    for (const auto &asset : assets) {
        if (!asset.name || !asset.qty)
            continue;
        pieces << QString::fromStdString(*asset.name) % QLatin1String(" : ") % QString::number(*asset.qty);
    }
    return pieces.join(QLatin1Char(','));
}

QVariant amountOf(const tv::Vout &first)
{
    // A missing value gives an invalid variant, not 0, even when the output lists assets.
    if (!first.value)
        return {};
    const double value = *first.value;
    // An output worth 0 coins that carries assets is shown by those assets; one worth 0.5 shows
    // 0.5 and its assets stay out of the row.
    if (value == 0.0 && first.assets && !first.assets->empty())
        return assetText(*first.assets);
    return value;
}

} // namespace

Transaction MakeTransactionRow(const tv::TransactionVerbose &tx, const QString &ownAddress)
{
    Transaction row;
    // A missing, zero or negative count is Pending.
    row.status = tx.confirmations && *tx.confirmations > 0 ? Transaction::Status::Confirmed
                                                           : Transaction::Status::Pending;
    row.fee = 0.0;
    if (tx.txid)
        row.transactionId = QString::fromStdString(*tx.txid);

    const bool hasOutputs = tx.vout && !tx.vout->empty();
    if (hasOutputs) {
        row.amount = amountOf(tx.vout->front());
        row.to = joinAddresses(tx.vout->front());
    }
    if (tx.vout && tx.vout->size() >= 2)
        row.from = joinAddresses(tx.vout->at(1));
    if (row.from.isEmpty())
        row.from = ownAddress;

    // Without a block time the row gets second 0 of 1970, a valid date rather than a null one.
    row.datetime = QDateTime::fromSecsSinceEpoch(tx.blocktime ? *tx.blocktime : 0, Qt::LocalTime);
    return row;
}

} // namespace vlywallet::Data
