/*
 * Holds the status panel's values and signals only when a setter receives a different one, so
 * repeated updates do not disturb bindings. The value is stored before the signal, so a handler
 * reading the property back gets the new one.
 */
#include "viewmodel/statusviewmodel.h"

#include <cmath>

namespace vlywallet::ViewModel {

StatusViewModel::StatusViewModel(QObject *parent)
    : BaseViewModel(parent)
{
}

void StatusViewModel::setStatus(const QString &status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void StatusViewModel::setCurrentBlock(quint64 currentBlock)
{
    if (m_currentBlock == currentBlock)
        return;
    m_currentBlock = currentBlock;
    Q_EMIT currentBlockChanged();
}

// NaN does not equal itself, so without the separate test a repeated NaN would signal each time.
void StatusViewModel::setBalance(double balance)
{
    // Exactly: from 10000 coins up a change of one unit is within a fuzzy comparison's margin.
    if (m_balance == balance || (std::isnan(m_balance) && std::isnan(balance)))
        return;
    m_balance = balance;
    Q_EMIT balanceChanged();
}

void StatusViewModel::setConnectionsCount(quint32 connectionsCount)
{
    if (m_connectionsCount == connectionsCount)
        return;
    m_connectionsCount = connectionsCount;
    Q_EMIT connectionsCountChanged();
}

} // namespace vlywallet::ViewModel
