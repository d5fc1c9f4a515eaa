#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

namespace vlywallet::Structs {

/// One asset the wallet holds: a row of the cache's assets table and of the assets model.
struct Asset
{
    Q_GADGET

public:
    Asset() = default;
    Asset(qint64 qty, const QString &name, const QString &from, const QString &issuetxid,
          const QDateTime &datetime, const QImage &image);
    Asset(const Asset &other) = default;
    Asset &operator=(const Asset &other) = default;
    ~Asset() = default;

    /// Summed over every output that holds the asset.
    qint64 qty {0};
    /// The key of the record.
    QString name;
    /// The addresses of the holding output, joined by line feeds.
    QString from;
    QString issuetxid;
    /// Block time of the holding transaction; stored as seconds, read back in local time.
    QDateTime datetime;
    /// The card picture; null when none is known.
    QImage image;
};

} // namespace vlywallet::Structs

Q_DECLARE_METATYPE(QSharedPointer<QList<vlywallet::Structs::Asset>>)
