/*
 * Lets callers filter and order a source model with plain functions instead of a subclass per
 * list. The constructors store their functions and then attach the source; from then on Qt calls
 * the two overrides, which pass source indexes to those functions. A function can therefore read
 * the source model's roles directly.
 */
#include "models/sortfilterproxymodelbycondition.h"

#include <QDateTime>

namespace vlywallet::Core {

SortFilterProxyModelByCondition::LessThan SortFilterProxyModelByCondition::laterFirst(int role)
{
    // Greater-than stands in for less-than, so an ascending sort puts 2 May ahead of 1 May, while
    // a descending one would put the oldest first. The comparison must stay strict: two equal
    // times have to answer false both ways round.
    return [role](const QModelIndex &left, const QModelIndex &right) {
        return left.data(role).toDateTime() > right.data(role).toDateTime();
    };
}

SortFilterProxyModelByCondition::SortFilterProxyModelByCondition(QAbstractItemModel *source,
                                                                 RowFilter &&rowFilter, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_rowFilter(std::move(rowFilter))
{
    adoptSource(source);
}

SortFilterProxyModelByCondition::SortFilterProxyModelByCondition(QAbstractItemModel *source,
                                                                 LessThan &&lessThan, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_lessThan(std::move(lessThan))
{
    adoptSource(source);
}

SortFilterProxyModelByCondition::SortFilterProxyModelByCondition(QAbstractItemModel *source,
                                                                 const LessThan &lessThan, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_lessThan(lessThan)
{
    adoptSource(source);
}

SortFilterProxyModelByCondition::SortFilterProxyModelByCondition(QAbstractItemModel *source,
                                                                 RowFilter &&rowFilter, LessThan &&lessThan,
                                                                 QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_rowFilter(std::move(rowFilter))
    , m_lessThan(std::move(lessThan))
{
    adoptSource(source);
}

// Called from the constructor bodies, after the function members are initialised, because
// attaching a source can lead to calls of the overrides, which read those members. With a null
// source the proxy has no rows.
void SortFilterProxyModelByCondition::adoptSource(QAbstractItemModel *source)
{
    if (source)
        setSourceModel(source);
}

bool SortFilterProxyModelByCondition::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_rowFilter)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    // The sources are flat lists, so the row is looked up under the root.
    return m_rowFilter(sourceModel()->index(sourceRow, 0));
}

bool SortFilterProxyModelByCondition::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!m_lessThan)
        return QSortFilterProxyModel::lessThan(left, right);
    return m_lessThan(left, right);
}

} // namespace vlywallet::Core
