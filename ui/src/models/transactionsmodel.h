#pragma once

#include "core/records/transaction.h"
#include "models/sharedlistmodel.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>

namespace vlywallet::Models {

/// The rows of the transaction list, newest addition first.
class TransactionsModel : public SharedListModel<Data::Transaction>
{
    Q_OBJECT

public:
    enum Role {
        IndexRole = Qt::UserRole + 1,
        StatusRole,
        AmountRole,
        FeeRole,
        TransactionIdRole,
        FromRole,
        ToRole,
        DatetimeRole,
    };

    explicit TransactionsModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Adopts `list` (shared, not copied) inside a model reset; a null list shows nothing.
    void setModelData(QSharedPointer<QList<Data::Transaction>> list);
    /// Replaces the first row with the same transaction id, or puts the row first.
    void addModelData(const Data::Transaction &row);
    /// Removes every row whose transaction id is one of `transactionIds`; the others keep their
    /// order.
    void deleteModelData(const QStringList &transactionIds);
};

} // namespace vlywallet::Models
