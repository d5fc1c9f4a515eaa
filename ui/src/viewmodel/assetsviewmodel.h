#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QAbstractItemModel>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace vlywallet::Core {
class SortFilterProxyModelByCondition;
}
namespace vlywallet::Models {
class AssetsModel;
}

namespace vlywallet::ViewModel {

/// The assets page: the held assets, newest first.
class AssetsViewModel : public BaseViewModel
{
    Q_OBJECT
    /// The assets newest first; follows every change of the assets model.
    Q_PROPERTY(QAbstractItemModel *sortedAssetsModel READ sortedAssetsModel CONSTANT)
    /// Kept for a search field; the list itself is not filtered by it.
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)

public:
    /// A null model shows nothing.
    explicit AssetsViewModel(QObject *parent = nullptr, QSharedPointer<Models::AssetsModel> model = {});
    ~AssetsViewModel() override;

    QAbstractItemModel *sortedAssetsModel() const;
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);

Q_SIGNALS:
    // towards QML
    /// `filterText` has a new value.
    void filterTextChanged();

private:
    QSharedPointer<Models::AssetsModel> m_assetsModel;
    std::unique_ptr<Core::SortFilterProxyModelByCondition> m_sortedModel;
    QString m_filterText;
};

} // namespace vlywallet::ViewModel
