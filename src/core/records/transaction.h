#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace vlywallet::Data {

/// One row of the transaction list on screen.
struct Transaction
{
    Q_GADGET

public:
    enum class Status : qint8 {
        Unknown = -1, ///< a record nothing has filled yet
        Confirmed = 0, ///< at least one confirmation
        Pending = 1, ///< every other transaction
        Denied = 2, ///< known to QML; no transaction is given this state
    };
    Q_ENUM(Status)

    Transaction() = default;
    Transaction(const Transaction &other) = default;
    Transaction &operator=(const Transaction &other) = default;
    ~Transaction() = default;

    Status status {Status::Unknown};
    /// A coin amount as a double in whole coins, or a text naming the assets moved.
    QVariant amount;
    double fee {0.0};
    QString transactionId;
    QString from;
    QString to;
    /// Block time in local time.
    QDateTime datetime;
};

} // namespace vlywallet::Data

Q_DECLARE_METATYPE(QSharedPointer<QList<vlywallet::Data::Transaction>>)
