#include "models/comboboxmodel.h"

namespace vlywallet::Models {

ComboboxModel::ComboboxModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ComboboxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_elements.size();
}

QVariant ComboboxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_elements.size())
        return {};
    const Data::ComboboxElement &element = m_elements.at(index.row());
    switch (role) {
    case IndexRole:
        return index.row();
    case ValueRole:
        // Widened to int because qint8 is a character type in C++, and readers should get a
        // number.
        return static_cast<int>(element.value);
    case TextRole:
        return element.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> ComboboxModel::roleNames() const
{
    return {
        {IndexRole, QByteArrayLiteral("index")},
        {ValueRole, QByteArrayLiteral("value")},
        {TextRole, QByteArrayLiteral("text")},
    };
}

void ComboboxModel::setModelData(const QList<Data::ComboboxElement> &elements)
{
    beginResetModel();
    // The model keeps its own list, so later changes to the caller's list do not show here.
    m_elements = elements;
    endResetModel();
}

std::optional<qint8> ComboboxModel::valueAt(int row) const
{
    // No code is reserved to mean "nothing chosen", so a row such as -1 yields an empty optional.
    if (row < 0 || row >= m_elements.size())
        return std::nullopt;
    return m_elements.at(row).value;
}

} // namespace vlywallet::Models
