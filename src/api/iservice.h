#pragma once

#include "notificationtype.h"

#include <QMetaType>
#include <QString>

namespace vlywallet::core::api {

/// A service that can be started and stopped. The notifications are signals in the QObject
/// that implements it.
class IService
{
public:
    enum ServiceState {
        ServiceStateStarted = 0,
        ServiceStateStopped = 1,
    };

    virtual ~IService();

    virtual void Started() = 0;
    virtual void Stopped() = 0;
    virtual void ServiceStateChanged(ServiceState state) = 0;
    virtual void ServiceNotification(NotificationType type, const QString &msg) = 0;

    virtual QString ServiceName() const = 0;
    virtual ServiceState GetServiceState() const;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Restart() = 0;

    /// Stores `state`; on a change tells listeners through `ServiceStateChanged`, then
    /// `Started` or `Stopped`.
    virtual void SetServiceState(ServiceState state);

private:
    ServiceState m_serviceState {ServiceStateStopped};
};

} // namespace vlywallet::core::api

Q_DECLARE_METATYPE(vlywallet::core::api::IService::ServiceState)
