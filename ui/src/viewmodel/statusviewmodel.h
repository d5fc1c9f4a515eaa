#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QString>

namespace vlywallet::ViewModel {

/// The values of the status panel.
class StatusViewModel : public BaseViewModel
{
    Q_OBJECT
    /// The server connection and synchronisation text.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    /// Height of the chain tip.
    Q_PROPERTY(quint64 currentBlock READ currentBlock WRITE setCurrentBlock NOTIFY currentBlockChanged)
    /// Coin balance in whole coins.
    Q_PROPERTY(double balance READ balance WRITE setBalance NOTIFY balanceChanged)
    /// Number of server connections; nothing feeds it yet, so it stays 0.
    Q_PROPERTY(quint32 connectionsCount READ connectionsCount WRITE setConnectionsCount NOTIFY
                   connectionsCountChanged)

public:
    explicit StatusViewModel(QObject *parent = nullptr);

    QString status() const { return m_status; }
    void setStatus(const QString &status);
    quint64 currentBlock() const { return m_currentBlock; }
    void setCurrentBlock(quint64 currentBlock);
    double balance() const { return m_balance; }
    /// Any other value than the stored one is a change (NaN after NaN is not).
    void setBalance(double balance);
    quint32 connectionsCount() const { return m_connectionsCount; }
    void setConnectionsCount(quint32 connectionsCount);

Q_SIGNALS:
    // towards QML
    /// `status` has a new value.
    void statusChanged();
    /// `currentBlock` has a new value.
    void currentBlockChanged();
    /// `balance` has a new value.
    void balanceChanged();
    /// `connectionsCount` has a new value.
    void connectionsCountChanged();

private:
    QString m_status;
    quint64 m_currentBlock {0};
    double m_balance {0.0};
    quint32 m_connectionsCount {0};
};

} // namespace vlywallet::ViewModel
