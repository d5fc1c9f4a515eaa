#pragma once

#include "iservice.h"

#include <QObject>
#include <QString>

namespace vlywallet::core::api {

/// A service on a QObject that holds one network connection.
class INetworkService : public QObject, public IService
{
    Q_OBJECT

public:
    enum ConnectionState {
        ConnectionStateConnected = 0,
        ConnectionStateDisconnected = 1,
    };
    Q_ENUM(ConnectionState)

    explicit INetworkService(QObject *parent = nullptr);
    ~INetworkService() override;

    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void Reconnect() = 0;

    ServiceState GetServiceState() const override;
    virtual ConnectionState GetConnectionState() const;
    void SetServiceState(ServiceState state) override;
    /// Stores `state`; on a change tells listeners through `ConnectionStateChanged`, then
    /// `Connected` or `Disconnected`.
    virtual void SetConnectionState(ConnectionState state);

Q_SIGNALS:
    /// The service has been started.
    void Started() override;
    /// The service has been stopped.
    void Stopped() override;
    /// The service state has changed to `state`; comes before `Started` or `Stopped`.
    void ServiceStateChanged(vlywallet::core::api::IService::ServiceState state) override;
    /// Declared for the interface; never emitted.
    void ServiceNotification(vlywallet::core::api::NotificationType type, const QString &msg) override;
    /// The connection is up.
    void Connected();
    /// The connection is down (lost, refused, or closed).
    void Disconnected();
    /// The connection state has changed to `state`; comes before `Connected` or `Disconnected`.
    void ConnectionStateChanged(vlywallet::core::api::INetworkService::ConnectionState state);
    /// A status text about the connection, for the user.
    void ConnectionNotification(vlywallet::core::api::NotificationType type, QString msg);

private:
    ConnectionState m_connectionState {ConnectionStateDisconnected};
};

} // namespace vlywallet::core::api
