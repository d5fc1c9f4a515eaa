#pragma once

#include <QObject>

namespace vlywallet::core::api {

/// When to reconnect after a loss: one timer at a time, `intervalMs` after the first loss it
/// sees, and only while `enabled`.
class ReconnectHelper : public QObject
{
    Q_OBJECT

public:
    explicit ReconnectHelper(QObject *parent);

    /// A negative count means no limit.
    void SetMaxReconnectTryCount(int count);
    void Reset();
    /// The loss step of `OnDisconnected`, with `ms` as the delay.
    void CheckReconnect(unsigned ms);

    /// Reconnection allowed; set by the client's Start, cleared by its Stop.
    bool enabled {false};
    /// Losses counted since the last successful connection.
    int attempts {0};
    /// Limit of `attempts`; -1 means none.
    int maxAttempts {-1};
    int intervalMs {5000};
    /// Losses seen since the timer started; 0 means no reconnection is due.
    int pending {0};

Q_SIGNALS:
    /// Time to connect again; fires once per timer.
    void Reconnect();
    /// `maxAttempts` has been reached.
    void StopReconnections();

public Q_SLOTS:
    void OnConnected();
    void OnDisconnected();
    void OnReconnect();
    void OnReconnectInternal();
};

} // namespace vlywallet::core::api
