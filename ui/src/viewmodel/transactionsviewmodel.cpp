/*
 * Filters the transactions by id text, status and period and orders them by time. The choosers'
 * indexes are translated to values through two combo box models, and the sorting proxy calls
 * acceptsRow() to judge source rows. The filter setters store a choice, signal it and make the
 * proxy filter again.
 */
#include "viewmodel/transactionsviewmodel.h"

#include "models/comboboxmodel.h"
#include "models/sortfilterproxymodelbycondition.h"
#include "models/transactionsmodel.h"
#include "viewmodel/filtersetting.h"

namespace vlywallet::ViewModel {

using Core::SortFilterProxyModelByCondition;
using Models::ComboboxModel;
using Models::TransactionsModel;

TransactionsViewModel::TransactionsViewModel(QObject *parent, QSharedPointer<TransactionsModel> model)
    : BaseViewModel(parent)
    , m_transactionsModel(std::move(model))
    , m_statusModel(std::make_unique<ComboboxModel>())
    , m_periodModel(std::make_unique<ComboboxModel>())
{
    Q_ASSERT_X(m_transactionsModel, "TransactionsViewModel", "m_transactionsModel");

    // The order of these rows gives the status index its meaning: setFilterStatusIndex() takes a
    // position in this list, not a status value.
    m_statusModel->setModelData({
        {All, tr("All")},
        {Confirmed, tr("Confirmed")},
        {Pending, tr("Pending")},
        {Denied, tr("Denied")},
    });
    // Except for EveryPeriod and LastDay, acceptsRow() uses the period values as numbers of days,
    // so a new period's value has to equal its length.
    m_periodModel->setModelData({
        {EveryPeriod, tr("All")},
        {LastDay, tr("Last day")},
        {LastWeek, tr("Last week")},
        {Last30Days, tr("Last 30 days")},
        {Last90Days, tr("Last 90 days")},
    });

    // The choosers are filled before this point because acceptsRow() reads them, and sorting below
    // can already call it. The captured pointer stays valid as this object owns the proxy.
    m_sortedModel = std::make_unique<SortFilterProxyModelByCondition>(
        m_transactionsModel.data(), [this](const QModelIndex &index) { return acceptsRow(index); },
        SortFilterProxyModelByCondition::laterFirst(TransactionsModel::DatetimeRole));
    m_sortedModel->sort(0, Qt::AscendingOrder);
}

TransactionsViewModel::~TransactionsViewModel() = default;

QAbstractItemModel *TransactionsViewModel::sortedTransactionsModel() const
{
    return m_sortedModel.get();
}

QAbstractItemModel *TransactionsViewModel::filterStatusModel() const
{
    return m_statusModel.get();
}

QAbstractItemModel *TransactionsViewModel::filterPeriodModel() const
{
    return m_periodModel.get();
}

void TransactionsViewModel::setFilterStatusIndex(quint8 index)
{
    setFilterSetting(*this, &TransactionsViewModel::filterStatusIndexChanged, m_filterStatusIndex, index,
                     *m_sortedModel);
}

void TransactionsViewModel::setFilterPeriodIndex(quint8 index)
{
    setFilterSetting(*this, &TransactionsViewModel::filterPeriodIndexChanged, m_filterPeriodIndex, index,
                     *m_sortedModel);
}

void TransactionsViewModel::setFilterText(const QString &text)
{
    setFilterSetting(*this, &TransactionsViewModel::filterTextChanged, m_filterText, text, *m_sortedModel);
}

void TransactionsViewModel::setTodayProvider(TodayProvider today)
{
    // An empty provider brings back the system date.
    m_today = today ? std::move(today) : TodayProvider(&QDate::currentDate);
    // The cached date came from the previous provider. It is dropped before the proxy filters
    // again; in the other order rows could still be judged by the old date.
    m_todayCacheAge.invalidate();
    m_sortedModel->invalidate();
}

bool TransactionsViewModel::acceptsRow(const QModelIndex &sourceIndex) const
{
    // The text test first: while the user types it turns most rows away, and the period test
    // below needs a local-time conversion per row.
    if (!m_filterText.isEmpty()
        && !sourceIndex.data(TransactionsModel::TransactionIdRole)
                .toString()
                .contains(m_filterText, Qt::CaseInsensitive))
        return false;

    // A chooser row outside its list counts as "All".
    const int status = m_statusModel->valueAt(m_filterStatusIndex).value_or(All);
    switch (status) {
    case Confirmed:
    case Pending:
    case Denied:
        if (static_cast<qint8>(sourceIndex.data(TransactionsModel::StatusRole).toInt()) != status)
            return false;
        break;
    default:
        break;
    }

    const int period = m_periodModel->valueAt(m_filterPeriodIndex).value_or(EveryPeriod);
    switch (period) {
    case LastDay:
    case LastWeek:
    case Last30Days:
    case Last90Days: {
        const QDate date = sourceIndex.data(TransactionsModel::DatetimeRole).toDateTime().date();
        const QDate current = today();
        // LastDay means today's calendar date, not the past 24 hours. The other periods include
        // their boundary day: with a value of 7 and today 10 May, 3 May passes and 2 May does not.
        // They set no upper limit, so a row dated tomorrow passes them but fails LastDay.
        if (period == LastDay ? date != current : date < current.addDays(-period))
            return false;
        break;
    }
    default:
        break;
    }
    return true;
}

QDate TransactionsViewModel::today() const
{
    constexpr qint64 cacheLifetimeMs = 1000;
    // A filter pass can ask for the date once per row, so one answer serves for a second: at 999
    // ms it is reused, at 1000 ms the provider is asked again. An invalid timer means that no date
    // is cached, either at first or after a change of provider.
    if (!m_todayCacheAge.isValid() || m_todayCacheAge.elapsed() >= cacheLifetimeMs) {
        m_todayCache = m_today();
        m_todayCacheAge.start();
    }
    return m_todayCache;
}

} // namespace vlywallet::ViewModel
