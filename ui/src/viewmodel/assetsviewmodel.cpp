/*
 * Presents the assets model through a sorting proxy. The view model shares ownership of the source
 * and solely owns the proxy, which is declared later and so is destroyed before that share is
 * released.
 */
#include "viewmodel/assetsviewmodel.h"

#include "models/assetsmodel.h"
#include "models/sortfilterproxymodelbycondition.h"
#include "viewmodel/filtersetting.h"

namespace vlywallet::ViewModel {

using Core::SortFilterProxyModelByCondition;
using Models::AssetsModel;

AssetsViewModel::AssetsViewModel(QObject *parent, QSharedPointer<AssetsModel> model)
    : BaseViewModel(parent)
    , m_assetsModel(std::move(model))
{
    // Every row is shown; the filter text is kept but no screen filters the assets by it.
    m_sortedModel = std::make_unique<SortFilterProxyModelByCondition>(
        m_assetsModel.data(), [](const QModelIndex &) { return true; },
        SortFilterProxyModelByCondition::laterFirst(AssetsModel::DatetimeRole));
    // Ascending is the right direction here, because laterFirst already reverses the comparison.
    m_sortedModel->sort(0, Qt::AscendingOrder);
}

// Defined where the proxy's type is complete, as unique_ptr needs that to delete it.
AssetsViewModel::~AssetsViewModel() = default;

QAbstractItemModel *AssetsViewModel::sortedAssetsModel() const
{
    return m_sortedModel.get();
}

void AssetsViewModel::setFilterText(const QString &text)
{
    setFilterSetting(*this, &AssetsViewModel::filterTextChanged, m_filterText, text, *m_sortedModel);
}

} // namespace vlywallet::ViewModel
