#pragma once

#include <QSortFilterProxyModel>

#include <functional>

namespace vlywallet::Core {

/// A sort-filter proxy whose row test and ordering are functions over source indexes. Either may
/// be empty, in which case the base class decides. Sorting starts only when the owner calls
/// `sort()`; after that the proxy follows source changes as its base class does.
class SortFilterProxyModelByCondition : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    /// Receives the source index of (row, column 0).
    using RowFilter = std::function<bool(const QModelIndex &sourceIndex)>;
    using LessThan = std::function<bool(const QModelIndex &left, const QModelIndex &right)>;

    /// Orders by the date-time of `role`, later first.
    static LessThan laterFirst(int role);

    SortFilterProxyModelByCondition(QAbstractItemModel *source, RowFilter &&rowFilter,
                                    QObject *parent = nullptr);
    SortFilterProxyModelByCondition(QAbstractItemModel *source, LessThan &&lessThan,
                                    QObject *parent = nullptr);
    SortFilterProxyModelByCondition(QAbstractItemModel *source, const LessThan &lessThan,
                                    QObject *parent = nullptr);
    SortFilterProxyModelByCondition(QAbstractItemModel *source, RowFilter &&rowFilter, LessThan &&lessThan,
                                    QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void adoptSource(QAbstractItemModel *source);

    RowFilter m_rowFilter;
    LessThan m_lessThan;
};

} // namespace vlywallet::Core
