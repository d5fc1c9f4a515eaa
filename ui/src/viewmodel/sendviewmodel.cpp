/*
 * Collects how many of each asset to send and turns the choice into a map from name to count. A
 * selection model on top of the assets model holds the counts by row, and a filter proxy on top of
 * that keeps the rows with a count. Several kinds of change in the selection model lead to one
 * signal, which tells bindings to read the flag again.
 */
#include "viewmodel/sendviewmodel.h"

#include "models/assetsmodel.h"
#include "models/assetsselectionmodel.h"
#include "models/sortfilterproxymodelbycondition.h"

namespace vlywallet::ViewModel {

using Core::SortFilterProxyModelByCondition;
using Models::AssetsModel;
using Models::AssetsSelectionModel;

SendViewModel::SendViewModel(QObject *parent, QSharedPointer<AssetsModel> model)
    : BaseViewModel(parent)
    , m_assetsModel(std::move(model))
    , m_selectionModel(std::make_unique<AssetsSelectionModel>())
{
    m_selectionModel->setSourceModel(m_assetsModel.data());

    connect(m_selectionModel.get(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                // Changes reported for other roles cannot alter the flag. A count going from 2 to
                // 3 signals as well, although the flag stays true.
                if (roles.contains(AssetsSelectionModel::SelectedCountRole))
                    Q_EMIT hasSelectedAssetsChanged();
            });
    connect(m_selectionModel.get(), &QAbstractItemModel::modelReset, this,
            [this] { Q_EMIT hasSelectedAssetsChanged(); });
    // The size is noted before the rows go, to be compared afterwards. With 3 selected rows,
    // removing an unselected one leaves 3 and stays silent; removing a selected one leaves 2 and
    // signals.
    connect(m_selectionModel.get(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { m_selectedBeforeRemoval = m_selectionModel->selection().size(); });
    connect(m_selectionModel.get(), &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_selectionModel->selection().size() != m_selectedBeforeRemoval)
            Q_EMIT hasSelectedAssetsChanged();
    });

    m_selectedModel = std::make_unique<SortFilterProxyModelByCondition>(
        m_selectionModel.get(), SortFilterProxyModelByCondition::RowFilter([](const QModelIndex &index) {
            return index.data(AssetsSelectionModel::SelectedCountRole).toUInt() != 0;
        }));
}

SendViewModel::~SendViewModel() = default;

QAbstractItemModel *SendViewModel::assetsSelectionModel() const
{
    return m_selectionModel.get();
}

QAbstractItemModel *SendViewModel::selectedAssetsModel() const
{
    return m_selectedModel.get();
}

bool SendViewModel::hasSelectedAssets() const
{
    return !m_selectionModel->selection().isEmpty();
}

QVariantMap SendViewModel::selectedAssets() const
{
    QVariantMap assets;
    if (!m_assetsModel)
        return assets;
    const QMap<int, quint32> &selection = m_selectionModel->selection();
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        // The selection's keys are row numbers of the assets model, so they can index it directly.
        const QString name = m_assetsModel->index(it.key(), 0).data(AssetsModel::NameRole).toString();
        assets.insert(name, it.value());
    }
    return assets;
}

void SendViewModel::resetSelection()
{
    m_selectionModel->resetSelection();
}

} // namespace vlywallet::ViewModel
