/*
 * Exposes a list of transactions to views by role and changes it by transaction id. Reads go
 * through data(), which picks the field for a role; writes are handed to the base list model with
 * transactionId as the key that ties an update or a deletion to its row.
 */
#include "models/transactionsmodel.h"

namespace vlywallet::Models {

TransactionsModel::TransactionsModel(QObject *parent)
    : SharedListModel(parent)
{
}

QVariant TransactionsModel::data(const QModelIndex &index, int role) const
{
    const Data::Transaction *found = rowAt(index);
    // An index without a row yields an invalid QVariant, so the reference below is bound only to
    // an existing row.
    if (found == nullptr)
        return {};
    const Data::Transaction &row = *found;
    switch (role) {
    case IndexRole:
        // This is the position in this model. Behind a sorting proxy it differs from the row
        // number the view shows.
        return index.row();
    case StatusRole:
        // Sent as a plain int, which is how the status filter of the transactions page reads it
        // back.
        return static_cast<int>(row.status);
    case AmountRole:
        return row.amount;
    case FeeRole:
        return row.fee;
    case TransactionIdRole:
        return row.transactionId;
    case FromRole:
        return row.from;
    case ToRole:
        return row.to;
    case DatetimeRole:
        return row.datetime;
    default:
        return {};
    }
}

QHash<int, QByteArray> TransactionsModel::roleNames() const
{
    return {
        {IndexRole, QByteArrayLiteral("index")},
        {StatusRole, QByteArrayLiteral("status")},
        {AmountRole, QByteArrayLiteral("amount")},
        {FeeRole, QByteArrayLiteral("fee")},
        {TransactionIdRole, QByteArrayLiteral("transactionId")},
        {FromRole, QByteArrayLiteral("from")},
        {ToRole, QByteArrayLiteral("to")},
        {DatetimeRole, QByteArrayLiteral("datetime")},
    };
}

void TransactionsModel::setModelData(QSharedPointer<QList<Data::Transaction>> list)
{
    adoptList(std::move(list));
}

void TransactionsModel::addModelData(const Data::Transaction &row)
{
    // A row that arrives again changes its state, its time and its sender.
    replaceOrInsertFirst(row, &Data::Transaction::transactionId, {StatusRole, DatetimeRole, FromRole});
}

void TransactionsModel::deleteModelData(const QStringList &transactionIds)
{
    removeRowsWithKeyIn(transactionIds, &Data::Transaction::transactionId);
}

} // namespace vlywallet::Models
