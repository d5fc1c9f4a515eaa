/*
 * Builds a filled asset record by copying the arguments into the fields of the same names, without
 * checking them.
 */
#include "asset.h"

namespace vlywallet::Structs {

Asset::Asset(qint64 qty, const QString &name, const QString &from, const QString &issuetxid,
             const QDateTime &datetime, const QImage &image)
    : qty(qty)
    , name(name)
    , from(from)
    , issuetxid(issuetxid)
    , datetime(datetime)
    , image(image)
{
}

} // namespace vlywallet::Structs
