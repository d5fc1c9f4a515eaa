#include "models/assetsmodel.h"

#include <QHash>
#include <QSet>

namespace vlywallet::Models {

namespace {

// Every role but "index": a replaced row may differ in all of them.
const QVector<int> kReplacedRoles {AssetsModel::ValueRole, AssetsModel::NameRole, AssetsModel::FromRole,
                                   AssetsModel::DatetimeRole, AssetsModel::ImageRole};

} // namespace

AssetsModel::AssetsModel(QObject *parent)
    : SharedListModel(parent)
{
}

QVariant AssetsModel::data(const QModelIndex &index, int role) const
{
    const Structs::Asset *found = rowAt(index);
    if (found == nullptr)
        return {};
    const Structs::Asset &asset = *found;
    switch (role) {
    case IndexRole:
        return index.row();
    case ValueRole:
        return asset.qty;
    case NameRole:
        return asset.name;
    case FromRole:
        return asset.from;
    case DatetimeRole:
        return asset.datetime;
    case ImageRole:
        return asset.image;
    default:
        return {};
    }
}

QHash<int, QByteArray> AssetsModel::roleNames() const
{
    return {
        {IndexRole, QByteArrayLiteral("index")},       {ValueRole, QByteArrayLiteral("value")},
        {NameRole, QByteArrayLiteral("name")},         {FromRole, QByteArrayLiteral("from")},
        {DatetimeRole, QByteArrayLiteral("datetime")}, {ImageRole, QByteArrayLiteral("image")},
    };
}

void AssetsModel::setModelData(QSharedPointer<QList<Structs::Asset>> list)
{
    adoptList(std::move(list));
}

void AssetsModel::addModelData(const Structs::Asset &asset)
{
    replaceOrInsertFirst(asset, &Structs::Asset::name, kReplacedRoles);
}

void AssetsModel::deleteModelData(const QVector<QString> &names)
{
    removeRowsWithKeyIn(names, &Structs::Asset::name);
}

void AssetsModel::updateModelData(const QList<Structs::Asset> &assets)
{
    // The first element of each name is the one that counts.
    QHash<QString, int> firstOfName;
    firstOfName.reserve(assets.size());
    for (int i = assets.size() - 1; i >= 0; --i)
        firstOfName.insert(assets.at(i).name, i);

    QSet<QString> shown;
    shown.reserve(assets.size());
    int row = 0;
    while (row < rows().size()) {
        const QString name = rows().at(row).name;
        const auto found = firstOfName.constFind(name);
        // A name already shown higher up is a duplicate row and goes, like a name no longer held.
        if (found == firstOfName.constEnd() || shown.contains(name)) {
            removeRowAt(row);
            continue;
        }
        replaceRow(row, assets.at(found.value()), kReplacedRoles);
        shown.insert(name);
        ++row;
    }
    for (const Structs::Asset &asset : assets) {
        if (shown.contains(asset.name))
            continue;
        insertFirst(asset);
        shown.insert(asset.name);
    }
}

} // namespace vlywallet::Models
