#pragma once

#include <QSortFilterProxyModel>

namespace vlywallet::ViewModel {

/// Writes one setting that a view model's proxy filters by: when `value` differs from `setting`
/// it is stored, `changed` is emitted and the proxy's filter runs again, in that order. An equal
/// value does nothing, so writing the same choice again costs no pass over the rows.
template <typename Owner, typename Value>
void setFilterSetting(Owner &owner, void (Owner::*changed)(), Value &setting, const Value &value,
                      QSortFilterProxyModel &proxy)
{
    if (setting == value)
        return;
    setting = value;
    Q_EMIT(owner.*changed)();
    proxy.invalidate();
}

} // namespace vlywallet::ViewModel
