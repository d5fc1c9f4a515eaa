#include "reconnecthelper.h"

#include <QTimer>

namespace vlywallet::core::api {

ReconnectHelper::ReconnectHelper(QObject *parent)
    : QObject(parent)
{
}

void ReconnectHelper::SetMaxReconnectTryCount(int count)
{
    maxAttempts = count < 0 ? -1 : count;
}

void ReconnectHelper::Reset()
{
    attempts = 0;
    pending = 0;
}

void ReconnectHelper::CheckReconnect(unsigned ms)
{
    if (!enabled)
        return;
    const int old = attempts++;
    if (maxAttempts != -1 && old >= maxAttempts) {
        Q_EMIT StopReconnections();
        return;
    }
    // A loss usually arrives twice (socket error and state change): one timer serves both.
    if (pending == 0)
        QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, this,
                           &ReconnectHelper::OnReconnectInternal);
    ++pending;
}

void ReconnectHelper::OnConnected()
{
    Reset();
}

void ReconnectHelper::OnDisconnected()
{
    CheckReconnect(static_cast<unsigned>(intervalMs < 0 ? 0 : intervalMs));
}

void ReconnectHelper::OnReconnect()
{
    CheckReconnect(0);
}

void ReconnectHelper::OnReconnectInternal()
{
    // A connection made or a stop while the timer ran has cleared `pending`.
    if (!enabled || pending == 0)
        return;
    pending = 0;
    Q_EMIT Reconnect();
}

} // namespace vlywallet::core::api
