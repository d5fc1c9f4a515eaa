#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QElapsedTimer>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <memory>

namespace vlywallet::Core {
class SortFilterProxyModelByCondition;
}
namespace vlywallet::Models {
class ComboboxModel;
class TransactionsModel;
} // namespace vlywallet::Models

namespace vlywallet::ViewModel {

/// The transactions page: rows newest first, filtered by status, period and transaction id text.
class TransactionsViewModel : public BaseViewModel
{
    Q_OBJECT
    /// The rows that pass the filters, newest first; follows every change of the model.
    Q_PROPERTY(QAbstractItemModel *sortedTransactionsModel READ sortedTransactionsModel CONSTANT)
    /// The status choices: "All", "Confirmed", "Pending", "Denied".
    Q_PROPERTY(QAbstractItemModel *filterStatusModel READ filterStatusModel CONSTANT)
    /// The period choices: "All", "Last day", "Last week", "Last 30 days", "Last 90 days".
    Q_PROPERTY(QAbstractItemModel *filterPeriodModel READ filterPeriodModel CONSTANT)
    /// Row of the chosen status; 0 ("All") at first.
    Q_PROPERTY(quint8 filterStatusIndex READ filterStatusIndex WRITE setFilterStatusIndex NOTIFY
                   filterStatusIndexChanged)
    /// Row of the chosen period; 4 ("Last 90 days") at first.
    Q_PROPERTY(quint8 filterPeriodIndex READ filterPeriodIndex WRITE setFilterPeriodIndex NOTIFY
                   filterPeriodIndexChanged)
    /// Text that a shown transaction id must contain, in any case; empty shows every id.
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)

public:
    enum FilterStatus {
        All = -1,
        Confirmed = 0,
        Pending = 1,
        Denied = 2,
    };
    Q_ENUM(FilterStatus)

    enum FilterPeriod {
        EveryPeriod = -1,
        LastDay = 1,
        LastWeek = 7,
        Last30Days = 30,
        Last90Days = 90,
    };
    Q_ENUM(FilterPeriod)

    /// Gives today's local date for the period filter.
    using TodayProvider = std::function<QDate()>;

    /// `model` must not be null.
    explicit TransactionsViewModel(QObject *parent = nullptr,
                                   QSharedPointer<Models::TransactionsModel> model = {});
    ~TransactionsViewModel() override;

    QAbstractItemModel *sortedTransactionsModel() const;
    QAbstractItemModel *filterStatusModel() const;
    QAbstractItemModel *filterPeriodModel() const;

    quint8 filterStatusIndex() const { return m_filterStatusIndex; }
    void setFilterStatusIndex(quint8 index);
    quint8 filterPeriodIndex() const { return m_filterPeriodIndex; }
    void setFilterPeriodIndex(quint8 index);
    QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);

    /// Replaces the clock the period filter reads (the local date by default) and re-filters.
    void setTodayProvider(TodayProvider today);

Q_SIGNALS:
    // towards QML
    /// `filterStatusIndex` has a new value.
    void filterStatusIndexChanged();
    /// `filterPeriodIndex` has a new value.
    void filterPeriodIndexChanged();
    /// `filterText` has a new value.
    void filterTextChanged();

private:
    bool acceptsRow(const QModelIndex &sourceIndex) const;
    QDate today() const;

    QSharedPointer<Models::TransactionsModel> m_transactionsModel;
    std::unique_ptr<Core::SortFilterProxyModelByCondition> m_sortedModel;
    std::unique_ptr<Models::ComboboxModel> m_statusModel;
    std::unique_ptr<Models::ComboboxModel> m_periodModel;
    quint8 m_filterStatusIndex {0};
    quint8 m_filterPeriodIndex {4};
    QString m_filterText;
    TodayProvider m_today {&QDate::currentDate};
    // Asking the system for the local date costs more than filtering a row, so one answer
    // serves every row of a pass (and anything else within a second).
    mutable QDate m_todayCache;
    mutable QElapsedTimer m_todayCacheAge;
};

} // namespace vlywallet::ViewModel
