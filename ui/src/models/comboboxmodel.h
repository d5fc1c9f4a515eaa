#pragma once

#include "models/comboboxelement.h"

#include <QAbstractListModel>
#include <QList>

#include <optional>

namespace vlywallet::Models {

/// The choices of one filter chooser.
class ComboboxModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IndexRole = Qt::UserRole + 1,
        ValueRole,
        TextRole,
    };

    explicit ComboboxModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Replaces the choices inside a model reset.
    void setModelData(const QList<Data::ComboboxElement> &elements);
    /// The code of the choice at `row`; none for a row outside the list.
    std::optional<qint8> valueAt(int row) const;

private:
    QList<Data::ComboboxElement> m_elements;
};

} // namespace vlywallet::Models
