#pragma once

#include <QIdentityProxyModel>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPair>
#include <QVector>

namespace vlywallet::Models {

/// The assets model seen through the user's choice of assets and counts to send. The count of a
/// row reads as role "selectedCount"; a row with no count reads 0.
///
/// A count stays with the asset it was chosen for: when the source inserts, removes, moves or
/// resets rows, the counts move with their rows (after a reset or a layout change they are matched
/// again by asset name), and the count of an asset that is gone is dropped.
class AssetsSelectionModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int SelectedCountRole = Qt::UserRole + 1000;

    explicit AssetsSelectionModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    /// For "selectedCount": a count of 0 removes the row's selection; a negative one or one beyond
    /// the int range is refused.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;
    void setSourceModel(QAbstractItemModel *source) override;

    /// Clears every count inside a model reset.
    void resetSelection();
    /// Source row to count, for the rows with a count.
    const QMap<int, quint32> &selection() const { return m_selection; }

private:
    void shiftFrom(int firstRow, int delta);
    void dropRows(int firstRow, int lastRow);
    void rememberByName();
    void restoreByName();
    QString sourceName(int row) const;

    QMap<int, quint32> m_selection;
    // The counts by asset name, in row order, while the source reorders or resets itself.
    QList<QPair<QString, quint32>> m_byName;
    QVector<QMetaObject::Connection> m_sourceConnections;
};

} // namespace vlywallet::Models
