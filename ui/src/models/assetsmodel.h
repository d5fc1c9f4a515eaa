#pragma once

#include "core/records/asset.h"
#include "models/sharedlistmodel.h"

#include <QList>
#include <QSharedPointer>
#include <QVector>

namespace vlywallet::Models {

/// The assets the wallet holds, one row per asset name, newest addition first.
class AssetsModel : public SharedListModel<Structs::Asset>
{
    Q_OBJECT

public:
    enum Role {
        IndexRole = Qt::UserRole + 1,
        ValueRole,
        NameRole,
        FromRole,
        DatetimeRole,
        ImageRole,
    };

    explicit AssetsModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Adopts `list` (shared, not copied) inside a model reset; a null list shows nothing.
    void setModelData(QSharedPointer<QList<Structs::Asset>> list);
    /// Replaces the first row of the same name, or puts the asset first.
    void addModelData(const Structs::Asset &asset);
    /// Removes every row whose name is in `names`.
    void deleteModelData(const QVector<QString> &names);
    /// Merges a complete new list: rows of names still held are updated in place, rows of
    /// names gone are removed, new names are put first. Afterwards each name shows once.
    void updateModelData(const QList<Structs::Asset> &assets);
};

} // namespace vlywallet::Models
