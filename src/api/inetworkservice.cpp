/*
 * Tracks the connection state and signals its changes, while the service state is left to
 * `IService`. The connection starts as disconnected, so reporting a disconnect first emits
 * nothing.
 */
#include "inetworkservice.h"

namespace vlywallet::core::api {

INetworkService::INetworkService(QObject *parent)
    : QObject(parent)
{
}

INetworkService::~INetworkService() = default;

IService::ServiceState INetworkService::GetServiceState() const
{
    return IService::GetServiceState();
}

INetworkService::ConnectionState INetworkService::GetConnectionState() const
{
    return m_connectionState;
}

void INetworkService::SetServiceState(ServiceState state)
{
    IService::SetServiceState(state);
}

void INetworkService::SetConnectionState(ConnectionState state)
{
    if (state == m_connectionState)
        return;
    // Stored before the signals, so a directly connected slot that asks for the state gets the new
    // one.
    m_connectionState = state;
    Q_EMIT ConnectionStateChanged(state);
    if (state == ConnectionStateConnected)
        Q_EMIT Connected();
    else
        Q_EMIT Disconnected();
}

} // namespace vlywallet::core::api
