/*
 * Keeps the service state and calls the notifications only when it really changes.
 */
#include "iservice.h"

namespace vlywallet::core::api {

IService::~IService() = default;

IService::ServiceState IService::GetServiceState() const
{
    return m_serviceState;
}

void IService::SetServiceState(ServiceState state)
{
    if (state == m_serviceState)
        return;
    // Stored first, so a listener reading the state sees the new value.
    m_serviceState = state;
    ServiceStateChanged(state);
    if (state == ServiceStateStarted)
        Started();
    else
        Stopped();
}

} // namespace vlywallet::core::api
