#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QAbstractItemModel>
#include <QSharedPointer>
#include <QVariantMap>

#include <memory>

namespace vlywallet::Core {
class SortFilterProxyModelByCondition;
}
namespace vlywallet::Models {
class AssetsModel;
class AssetsSelectionModel;
} // namespace vlywallet::Models

namespace vlywallet::ViewModel {

/// The send page's choice of assets and counts.
class SendViewModel : public BaseViewModel
{
    Q_OBJECT
    /// Every asset, in the order of the assets model, with its "selectedCount" (writable).
    Q_PROPERTY(QAbstractItemModel *assetsSelectionModel READ assetsSelectionModel CONSTANT)
    /// Only the assets with a count, in the order of the assets model.
    Q_PROPERTY(QAbstractItemModel *selectedAssetsModel READ selectedAssetsModel CONSTANT)
    /// Whether any asset has a count.
    Q_PROPERTY(bool hasSelectedAssets READ hasSelectedAssets NOTIFY hasSelectedAssetsChanged)

public:
    /// A null model offers no assets.
    explicit SendViewModel(QObject *parent = nullptr, QSharedPointer<Models::AssetsModel> model = {});
    ~SendViewModel() override;

    QAbstractItemModel *assetsSelectionModel() const;
    QAbstractItemModel *selectedAssetsModel() const;
    bool hasSelectedAssets() const;

    /// Asset name to count, for every asset with a count.
    Q_INVOKABLE QVariantMap selectedAssets() const;
    /// Clears every count.
    Q_INVOKABLE void resetSelection();

Q_SIGNALS:
    // towards QML
    /// A count was written, the selection was cleared or matched again after the assets
    /// changed, or a count went with its asset; read `hasSelectedAssets` again.
    void hasSelectedAssetsChanged();

private:
    QSharedPointer<Models::AssetsModel> m_assetsModel;
    std::unique_ptr<Models::AssetsSelectionModel> m_selectionModel;
    std::unique_ptr<Core::SortFilterProxyModelByCondition> m_selectedModel;
    // Selected rows before a removal, to tell whether it took a count with it.
    int m_selectedBeforeRemoval {0};
};

} // namespace vlywallet::ViewModel
