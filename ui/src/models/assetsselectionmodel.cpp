#include "models/assetsselectionmodel.h"

#include "models/assetsmodel.h"

#include <QHash>

#include <limits>

namespace vlywallet::Models {

AssetsSelectionModel::AssetsSelectionModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QVariant AssetsSelectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == SelectedCountRole)
        return m_selection.value(index.row(), 0u);
    return QIdentityProxyModel::data(index, role);
}

bool AssetsSelectionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != SelectedCountRole)
        return QIdentityProxyModel::setData(index, value, role);
    if (!index.isValid() || index.model() != this)
        return false;
    // Read as toInt would, but refuse what it would wrap: a negative count reads as a huge unsigned
    // one, and one beyond the int range as another, plausible count; either would reach the send.
    const qlonglong count = value.toLongLong();
    if (count < 0 || count > std::numeric_limits<int>::max())
        return false;
    if (count == 0)
        m_selection.remove(index.row());
    else
        m_selection.insert(index.row(), static_cast<quint32>(count));
    Q_EMIT dataChanged(index, index, {SelectedCountRole});
    return true;
}

QHash<int, QByteArray> AssetsSelectionModel::roleNames() const
{
    QHash<int, QByteArray> names = sourceModel() ? sourceModel()->roleNames() : QHash<int, QByteArray>();
    names.insert(SelectedCountRole, QByteArrayLiteral("selectedCount"));
    return names;
}

void AssetsSelectionModel::setSourceModel(QAbstractItemModel *source)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    m_selection.clear();
    m_byName.clear();

    // Connected before the base class makes its own connections, so the counts have followed
    // their rows by the time this proxy passes a change on.
    if (source) {
        m_sourceConnections = {
            connect(source, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (!parent.isValid())
                            shiftFrom(first, last - first + 1);
                    }),
            connect(source, &QAbstractItemModel::rowsRemoved, this,
                    [this](const QModelIndex &parent, int first, int last) {
                        if (!parent.isValid())
                            dropRows(first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { rememberByName(); }),
            connect(source, &QAbstractItemModel::rowsMoved, this, [this] { restoreByName(); }),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { rememberByName(); }),
            connect(source, &QAbstractItemModel::layoutChanged, this, [this] { restoreByName(); }),
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { rememberByName(); }),
            connect(source, &QAbstractItemModel::modelReset, this, [this] { restoreByName(); }),
        };
    }
    QIdentityProxyModel::setSourceModel(source);
}

void AssetsSelectionModel::resetSelection()
{
    // This reset is the proxy's own, not the source's, so the remember and restore handlers stay
    // idle and no count comes back.
    beginResetModel();
    m_selection.clear();
    endResetModel();
}

void AssetsSelectionModel::shiftFrom(int firstRow, int delta)
{
    // The empty test must come first, because lastKey() may not be called on an empty map.
    if (m_selection.isEmpty() || m_selection.lastKey() < firstRow)
        return;
    // Built as a new map, since keys cannot be changed in place: with counts {1:5, 3:2}, one row
    // inserted at 2 gives {1:5, 4:2}.
    QMap<int, quint32> shifted;
    for (auto it = m_selection.cbegin(); it != m_selection.cend(); ++it)
        shifted.insert(it.key() >= firstRow ? it.key() + delta : it.key(), it.value());
    m_selection = std::move(shifted);
}

void AssetsSelectionModel::dropRows(int firstRow, int lastRow)
{
    // With counts {1:5, 3:2, 4:7}, removing rows 2 to 3 erases key 3, then moves key 4 up by two,
    // leaving {1:5, 2:7}.
    auto it = m_selection.lowerBound(firstRow);
    while (it != m_selection.end() && it.key() <= lastRow)
        it = m_selection.erase(it);
    shiftFrom(lastRow + 1, -(lastRow - firstRow + 1));
}

void AssetsSelectionModel::rememberByName()
{
    m_byName.clear();
    for (auto it = m_selection.cbegin(); it != m_selection.cend(); ++it)
        m_byName.append({sourceName(it.key()), it.value()});
}

void AssetsSelectionModel::restoreByName()
{
    m_selection.clear();
    if (m_byName.isEmpty() || !sourceModel())
        return;
    // Rows of each name in order, so a name shown twice keeps both counts apart.
    QHash<QString, QList<int>> rowsOfName;
    const int rows = sourceModel()->rowCount();
    for (int row = rows - 1; row >= 0; --row)
        rowsOfName[sourceName(row)].prepend(row);
    for (const auto &[name, count] : qAsConst(m_byName)) {
        auto found = rowsOfName.find(name);
        // The name is gone, or has fewer rows than remembered counts, so this count is dropped.
        if (found == rowsOfName.end() || found->isEmpty())
            continue;
        // Taking the row out of the list stops a second count of the same name from landing on it:
        // A, B, A with counts 1 and 3 on the A rows, reordered to A, A, B, gives {0:1, 1:3}.
        m_selection.insert(found->takeFirst(), count);
    }
    m_byName.clear();
}

QString AssetsSelectionModel::sourceName(int row) const
{
    // The source must answer AssetsModel's name role; matching counts to rows depends on it.
    return sourceModel()->index(row, 0).data(AssetsModel::NameRole).toString();
}

} // namespace vlywallet::Models
