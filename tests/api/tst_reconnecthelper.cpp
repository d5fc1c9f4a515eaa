/*
 * Drives the reconnect policy directly, with no socket, and watches its counters and signals. A
 * loss raises attempts and pending at once, while the Reconnect signal follows later from the
 * event loop, so tests must let the loop run before they judge it. To show that a signal stays
 * away, they first run past the timers with PastEveryPolicyTimer.
 */
#include "api/reconnecthelper.h"
#include "fixtures/electrum/eventloopwait.h"

#include <QSignalSpy>
#include <QTest>

using vlywallet::core::api::ReconnectHelper;

namespace {

// Milliseconds, in place of the default 5000.
constexpr int kInterval = 50;

/// Runs the loop past a marker of twice the interval: every timer the policy started before has
/// had its turn, so a reconnection that must not come would have come.
bool PastEveryPolicyTimer()
{
    // The marker is 100 ms, so callers must set intervalMs to kInterval first: a timer of the
    // default 5000 ms would still be running, and its signal would be missed.
    return vlywallet::testing::PastEveryTimerOf(2 * kInterval);
}

} // namespace

class TestReconnectHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsDisabledWithoutLimit()
    {
        ReconnectHelper helper(nullptr);
        QVERIFY(!helper.enabled);
        QCOMPARE(helper.attempts, 0);
        // -1 stands for no limit.
        QCOMPARE(helper.maxAttempts, -1);
        QCOMPARE(helper.intervalMs, 5000);
        QCOMPARE(helper.pending, 0);
    }

    void lossesInOneBurstGiveOneReconnect()
    {
        ReconnectHelper helper(nullptr);
        helper.enabled = true;
        helper.intervalMs = kInterval;
        QSignalSpy reconnect(&helper, &ReconnectHelper::Reconnect);
        helper.OnDisconnected(); // socket error
        helper.OnDisconnected(); // state change
        QCOMPARE(helper.pending, 2);
        QCOMPARE(helper.attempts, 2);
        QVERIFY(reconnect.wait(10000));
        // The wait above returns at the first signal; this gives the timer of the other loss its
        // turn, so a second signal would be counted.
        QVERIFY(PastEveryPolicyTimer());
        QCOMPARE(reconnect.count(), 1);
        QCOMPARE(helper.pending, 0);

        // The next loss after the reconnection starts a timer of its own.
        helper.OnDisconnected();
        QVERIFY(reconnect.wait(10000));
        // The spy keeps its earlier entry, hence 2 and not 1.
        QCOMPARE(reconnect.count(), 2);
    }

    void nothingHappensUnlessEnabled()
    {
        ReconnectHelper helper(nullptr);
        helper.intervalMs = kInterval;
        QSignalSpy reconnect(&helper, &ReconnectHelper::Reconnect);
        helper.OnDisconnected();
        // While disabled, a loss is not even counted.
        QCOMPARE(helper.attempts, 0);
        QCOMPARE(helper.pending, 0);
        QVERIFY(PastEveryPolicyTimer());
        QCOMPARE(reconnect.count(), 0);
    }

    void connectionOrStopWhileWaitingCancels_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("connected meanwhile") << false;
        QTest::newRow("stopped meanwhile") << true;
    }
    void connectionOrStopWhileWaitingCancels()
    {
        QFETCH(bool, stop);
        ReconnectHelper helper(nullptr);
        helper.enabled = true;
        helper.intervalMs = kInterval;
        QSignalSpy reconnect(&helper, &ReconnectHelper::Reconnect);
        helper.OnDisconnected();
        if (stop)
            helper.enabled = false;
        else
            helper.OnConnected();
        QVERIFY(PastEveryPolicyTimer());
        QCOMPARE(reconnect.count(), 0);
        // A connection clears the count; switching off cancels the reconnection but keeps the loss
        // already counted.
        QCOMPARE(helper.attempts, stop ? 1 : 0);
    }

    void limitStopsReconnections()
    {
        ReconnectHelper helper(nullptr);
        helper.enabled = true;
        helper.intervalMs = kInterval;
        helper.SetMaxReconnectTryCount(1);
        QCOMPARE(helper.maxAttempts, 1);
        QSignalSpy stopped(&helper, &ReconnectHelper::StopReconnections);
        helper.OnDisconnected();
        // With a limit of 1 the first loss is still allowed; the second takes the count past it.
        // The signal is checked without running the loop, so it must be emitted inside
        // OnDisconnected.
        QCOMPARE(stopped.count(), 0);
        helper.OnDisconnected();
        QCOMPARE(stopped.count(), 1);

        // Negative limits are stored as -1, whatever their size.
        helper.SetMaxReconnectTryCount(-7);
        QCOMPARE(helper.maxAttempts, -1);
    }

    void immediateReconnectAndReset()
    {
        ReconnectHelper helper(nullptr);
        helper.enabled = true;
        QSignalSpy reconnect(&helper, &ReconnectHelper::Reconnect);
        helper.OnReconnect();
        // The spy's wait notices signals emitted while it runs, so this one must come from the
        // event loop after OnReconnect has returned.
        QVERIFY(reconnect.wait(10000));
        helper.attempts = 4;
        helper.pending = 2;
        helper.Reset();
        QCOMPARE(helper.attempts, 0);
        QCOMPARE(helper.pending, 0);
    }
};

// The timers need the event loop of a QCoreApplication, but no window system.
QTEST_GUILESS_MAIN(TestReconnectHelper)
#include "tst_reconnecthelper.moc"
