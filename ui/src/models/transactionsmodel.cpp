#include "models/transactionsmodel.h"

namespace vlywallet::Models {

TransactionsModel::TransactionsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int TransactionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows->size();
}

QVariant TransactionsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows->size())
        return {};
    const Data::Transaction &row = m_rows->at(index.row());
    switch (role) {
    case IndexRole:
        return index.row();
    case StatusRole:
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
        { IndexRole, QByteArrayLiteral("index") },
        { StatusRole, QByteArrayLiteral("status") },
        { AmountRole, QByteArrayLiteral("amount") },
        { FeeRole, QByteArrayLiteral("fee") },
        { TransactionIdRole, QByteArrayLiteral("transactionId") },
        { FromRole, QByteArrayLiteral("from") },
        { ToRole, QByteArrayLiteral("to") },
        { DatetimeRole, QByteArrayLiteral("datetime") },
    };
}

void TransactionsModel::setModelData(QSharedPointer<QList<Data::Transaction>> list)
{
    beginResetModel();
    m_rows = list ? std::move(list) : QSharedPointer<QList<Data::Transaction>>::create();
    endResetModel();
}

void TransactionsModel::addModelData(const Data::Transaction &row)
{
    for (int r = 0; r < m_rows->size(); ++r) {
        if (m_rows->at(r).transactionId == row.transactionId) {
            (*m_rows)[r] = row;
            const QModelIndex changed = index(r);
            // A row that arrives again changes its state, its time and its sender.
            Q_EMIT dataChanged(changed, changed, { StatusRole, DatetimeRole, FromRole });
            return;
        }
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows->prepend(row);
    endInsertRows();
}

void TransactionsModel::deleteModelData(const QStringList &transactionIds)
{
    for (int r = 0; r < m_rows->size();) {
        if (!transactionIds.contains(m_rows->at(r).transactionId)) {
            ++r;
            continue;
        }
        beginRemoveRows(QModelIndex(), r, r);
        m_rows->removeAt(r);
        endRemoveRows();
    }
}

} // namespace vlywallet::Models
