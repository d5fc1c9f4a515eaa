/*
 * Stores the text and signals only real changes, so writing the same value back cannot loop
 * through bindings.
 */
#include "viewmodel/receiveviewmodel.h"

namespace vlywallet::ViewModel {

ReceiveViewModel::ReceiveViewModel(QObject *parent)
    : BaseViewModel(parent)
{
}

void ReceiveViewModel::setWalletId(const QString &walletId)
{
    if (m_walletId == walletId)
        return;
    m_walletId = walletId;
    Q_EMIT walletIdChanged();
}

} // namespace vlywallet::ViewModel
