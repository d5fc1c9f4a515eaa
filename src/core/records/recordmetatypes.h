#pragma once

#include "core/records/asset.h"
#include "core/records/transaction.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>

Q_DECLARE_METATYPE(QSharedPointer<QList<vlywallet::Structs::Asset>>)
Q_DECLARE_METATYPE(QSharedPointer<QList<vlywallet::Data::Transaction>>)

namespace vlywallet {

/// Registers the records and their lists for queued signals between threads; the asset list
/// under the name "QList<Structs::Asset>". Safe to call more than once.
void RegisterRecordMetaTypes();

} // namespace vlywallet
