#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>
#include <QVector>

#include <utility>

namespace vlywallet::Models {

/// What the list models over a shared list of records have in common: the list, adopted whole
/// without a copy, its row count, and the walks that replace, insert and remove rows by a key.
/// It declares no meta-object of its own, so the models' meta-objects name QAbstractListModel as
/// their base.
template <typename Row> class SharedListModel : public QAbstractListModel
{
public:
    using List = QList<Row>;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows->size();
    }

protected:
    explicit SharedListModel(QObject *parent)
        : QAbstractListModel(parent)
    {
    }

    const List &rows() const { return *m_rows; }

    /// The record of `index`, or null for an invalid index or a row past the end.
    const Row *rowAt(const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() >= m_rows->size())
            return nullptr;
        return &m_rows->at(index.row());
    }

    /// Adopts `list` inside a model reset; a null list shows nothing.
    void adoptList(QSharedPointer<List> list)
    {
        beginResetModel();
        m_rows = list ? std::move(list) : QSharedPointer<List>::create();
        endResetModel();
    }

    /// Replaces the first row from row 0 whose `key` equals that of `row`, announcing `roles`;
    /// without one, puts `row` first.
    template <typename Key>
    void replaceOrInsertFirst(const Row &row, Key Row::*key, const QVector<int> &roles)
    {
        for (int r = 0; r < m_rows->size(); ++r) {
            if (m_rows->at(r).*key == row.*key) {
                replaceRow(r, row, roles);
                return;
            }
        }
        insertFirst(row);
    }

    /// Removes every row whose `key` is one of `keys`; the others keep their order.
    template <typename Keys, typename Key> void removeRowsWithKeyIn(const Keys &keys, Key Row::*key)
    {
        if (keys.isEmpty())
            return;
        int r = 0;
        while (r < m_rows->size()) {
            if (keys.contains(m_rows->at(r).*key))
                removeRowAt(r);
            else
                ++r;
        }
    }

    void replaceRow(int r, const Row &row, const QVector<int> &roles)
    {
        (*m_rows)[r] = row;
        const QModelIndex changed = index(r);
        Q_EMIT dataChanged(changed, changed, roles);
    }

    void insertFirst(const Row &row)
    {
        beginInsertRows(QModelIndex(), 0, 0);
        m_rows->prepend(row);
        endInsertRows();
    }

    void removeRowAt(int r)
    {
        beginRemoveRows(QModelIndex(), r, r);
        m_rows->removeAt(r);
        endRemoveRows();
    }

private:
    QSharedPointer<List> m_rows {QSharedPointer<List>::create()};
};

} // namespace vlywallet::Models
