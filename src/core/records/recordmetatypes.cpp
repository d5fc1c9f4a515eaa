/*
 * Makes the record types known to Qt's meta-type system, which must happen before a queued signal
 * carries them. Each list is registered alone and inside a shared pointer.
 */
#include "recordmetatypes.h"

namespace vlywallet {

void RegisterRecordMetaTypes()
{
    qRegisterMetaType<Structs::Asset>();
    qRegisterMetaType<QList<Structs::Asset>>("QList<Structs::Asset>");
    qRegisterMetaType<QSharedPointer<QList<Structs::Asset>>>();
    qRegisterMetaType<Data::Transaction>();
    qRegisterMetaType<Data::Transaction::Status>();
    qRegisterMetaType<QList<Data::Transaction>>("QList<Data::Transaction>");
    qRegisterMetaType<QSharedPointer<QList<Data::Transaction>>>();
}

} // namespace vlywallet
