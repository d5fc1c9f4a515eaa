/*
 * Checks that a network service announces its connection state and its service state only when the
 * value really changes. Each test connects lambdas that append to one list of strings, so a single
 * comparison covers both the number of signals and their order across different signals. The
 * general change signal has to come before the specific one.
 */
#include "api/inetworkservice.h"

#include <QSignalSpy>
#include <QTest>

using vlywallet::core::api::INetworkService;
using vlywallet::core::api::IService;

namespace {

/// The interface with nothing behind it: only the state rules are under test.
class IdleService : public INetworkService
{
public:
    QString ServiceName() const override { return QStringLiteral("Idle"); }
    void Start() override { }
    void Stop() override { }
    void Restart() override { }
    void Connect() override { }
    void Disconnect() override { }
    void Reconnect() override { }
};

} // namespace

class TestINetworkService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectionStateAnnouncesChangesOnly()
    {
        IdleService service;
        // A new service is already disconnected, which makes the first set below a repeat.
        QCOMPARE(service.GetConnectionState(), INetworkService::ConnectionStateDisconnected);
        QStringList order;
        // Sender and receiver live in the same thread, so the lambdas run inside the setter and
        // the list can be checked without an event loop.
        connect(&service, &INetworkService::ConnectionStateChanged, this,
                [&order](INetworkService::ConnectionState state) {
                    // The enum is formatted as its integer value: here 0 stands for connected and
                    // 1 for disconnected.
                    order << QStringLiteral("changed %1").arg(state);
                });
        connect(&service, &INetworkService::Connected, this,
                [&order] { order << QStringLiteral("connected"); });
        connect(&service, &INetworkService::Disconnected, this,
                [&order] { order << QStringLiteral("disconnected"); });

        service.SetConnectionState(INetworkService::ConnectionStateDisconnected);
        QVERIFY(order.isEmpty());
        // Three sets but two changes: the second one repeats the connected state, so four entries
        // are expected, two for each change.
        service.SetConnectionState(INetworkService::ConnectionStateConnected);
        service.SetConnectionState(INetworkService::ConnectionStateConnected);
        service.SetConnectionState(INetworkService::ConnectionStateDisconnected);
        QCOMPARE(order,
                 (QStringList {QStringLiteral("changed 0"), QStringLiteral("connected"),
                               QStringLiteral("changed 1"), QStringLiteral("disconnected")}));
        QCOMPARE(service.GetConnectionState(), INetworkService::ConnectionStateDisconnected);
    }

    void serviceStateAnnouncesChangesOnly()
    {
        IdleService service;
        QCOMPARE(service.GetServiceState(), IService::ServiceStateStopped);
        QStringList order;
        connect(&service, &INetworkService::ServiceStateChanged, this,
                [&order](IService::ServiceState state) { order << QStringLiteral("changed %1").arg(state); });
        connect(&service, &INetworkService::Started, this, [&order] { order << QStringLiteral("started"); });
        connect(&service, &INetworkService::Stopped, this, [&order] { order << QStringLiteral("stopped"); });

        // Stopped is the initial state, so this set must stay silent.
        service.SetServiceState(IService::ServiceStateStopped);
        QVERIFY(order.isEmpty());
        service.SetServiceState(IService::ServiceStateStarted);
        service.SetServiceState(IService::ServiceStateStarted);
        service.SetServiceState(IService::ServiceStateStopped);
        // In this enum 0 is started and 1 is stopped; a signal for the repeated start would show
        // up as an extra entry.
        QCOMPARE(order,
                 (QStringList {QStringLiteral("changed 0"), QStringLiteral("started"),
                               QStringLiteral("changed 1"), QStringLiteral("stopped")}));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestINetworkService)
#include "tst_inetworkservice.moc"
