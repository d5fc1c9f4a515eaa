#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QString>

namespace vlywallet::ViewModel {

/// One text that a page shows, such as the wallet's address or private-key text.
class ReceiveViewModel : public BaseViewModel
{
    Q_OBJECT
    /// The text shown; "NULL" until a screen sets it.
    Q_PROPERTY(QString walletId READ walletId WRITE setWalletId NOTIFY walletIdChanged)

public:
    explicit ReceiveViewModel(QObject *parent = nullptr);

    QString walletId() const { return m_walletId; }
    void setWalletId(const QString &walletId);

Q_SIGNALS:
    // towards QML
    /// `walletId` has a new value.
    void walletIdChanged();

private:
    QString m_walletId {QStringLiteral("NULL")};
};

} // namespace vlywallet::ViewModel
