/*
 * Presents a shared list of assets as rows, treating the asset name as the key. Whole lists are
 * swapped in under a model reset, while single additions, deletions and merges go through three
 * private helpers that pair each edit with its model signal. Because of those row-level signals,
 * attached views and proxies can follow individual rows instead of starting over. The list is
 * shared with whoever supplied it, so these edits are visible there too.
 */
#include "models/assetsmodel.h"

#include <QHash>
#include <QSet>

namespace vlywallet::Models {

AssetsModel::AssetsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int AssetsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_assets->size(); }

QVariant AssetsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_assets->size())
        return {};
    const Structs::Asset &asset = m_assets->at(index.row());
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
        { IndexRole, QByteArrayLiteral("index") },
        { ValueRole, QByteArrayLiteral("value") },
        { NameRole, QByteArrayLiteral("name") },
        { FromRole, QByteArrayLiteral("from") },
        { DatetimeRole, QByteArrayLiteral("datetime") },
        { ImageRole, QByteArrayLiteral("image") },
    };
}

void AssetsModel::setModelData(QSharedPointer<QList<Structs::Asset>> list)
{
    beginResetModel();
    // A null list becomes a fresh empty one, which keeps m_assets non-null; the other methods
    // dereference it unchecked.
    m_assets = list ? std::move(list) : QSharedPointer<QList<Structs::Asset>>::create();
    endResetModel();
}

void AssetsModel::addModelData(const Structs::Asset &asset)
{
    // Only the first match is replaced, and it keeps its row; later rows of the same name stay as
    // they are.
    for (int row = 0; row < m_assets->size(); ++row) {
        if (m_assets->at(row).name == asset.name) {
            replaceRow(row, asset);
            return;
        }
    }
    insertFirst(asset);
}

void AssetsModel::deleteModelData(const QVector<QString> &names)
{
    if (names.isEmpty())
        return;
    int row = 0;
    while (row < m_assets->size()) {
        // After a removal the next asset slides into this row, so the row number advances only
        // when nothing was removed.
        if (names.contains(m_assets->at(row).name))
            removeRowAt(row);
        else
            ++row;
    }
}

void AssetsModel::updateModelData(const QList<Structs::Asset> &assets)
{
    // The first element of each name is the one that counts.
    QHash<QString, int> firstOfName;
    firstOfName.reserve(assets.size());
    // Walking backwards lets earlier elements overwrite later ones: for A, B, A the entry for A is
    // first 2 and finally 0.
    for (int i = assets.size() - 1; i >= 0; --i)
        firstOfName.insert(assets.at(i).name, i);

    QSet<QString> shown;
    shown.reserve(assets.size());
    int row = 0;
    while (row < m_assets->size()) {
        // Taken as a copy, because the row it comes from is replaced or removed before the name is
        // last used.
        const QString name = m_assets->at(row).name;
        const auto found = firstOfName.constFind(name);
        // A name already shown higher up is a duplicate row and goes, like a name no longer held.
        if (found == firstOfName.constEnd() || shown.contains(name)) {
            removeRowAt(row);
            continue;
        }
        replaceRow(row, assets.at(found.value()));
        shown.insert(name);
        ++row;
    }
    for (const Structs::Asset &asset : assets) {
        if (shown.contains(asset.name))
            continue;
        // Each new name goes on top of the previous one, so new names X, Y end up as Y, X above
        // the older rows.
        insertFirst(asset);
        shown.insert(asset.name);
    }
}

void AssetsModel::replaceRow(int row, const Structs::Asset &asset)
{
    (*m_assets)[row] = asset;
    const QModelIndex changed = index(row);
    // IndexRole is left out, since replacing an asset does not change its row number.
    Q_EMIT dataChanged(changed, changed, { ValueRole, NameRole, FromRole, DatetimeRole, ImageRole });
}

void AssetsModel::insertFirst(const Structs::Asset &asset)
{
    // The begin call must precede the edit and the end call follow it, as Qt requires for
    // persistent indexes and proxies to stay in step.
    beginInsertRows(QModelIndex(), 0, 0);
    m_assets->prepend(asset);
    endInsertRows();
}

void AssetsModel::removeRowAt(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_assets->removeAt(row);
    endRemoveRows();
}

} // namespace vlywallet::Models
