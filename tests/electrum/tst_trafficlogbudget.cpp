#include "electrum/trafficlogbudget.h"
#include "fixtures/log/memorylogsink.h"

#include <QTest>

using vlywallet::electrum::TrafficLogBudget;
using Clock = TrafficLogBudget::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

const QString kLeftOutText = QStringLiteral("lines not logged");

/// How many lines of `size` bytes, one after the other at `at`, the budget takes.
int TakenAt(TrafficLogBudget &budget, std::size_t size, Clock::time_point at, int lines)
{
    int taken = 0;
    for (int i = 0; i < lines; ++i)
        taken += budget.Take(size, at) ? 1 : 0;
    return taken;
}

} // namespace

class TestTrafficLogBudget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A burst is taken up to the budget, the rest is counted; time gives back the rate, never
    // more than the burst.
    void takesTheBurstThenTheRate_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("takenAfterPause");
        // Burst 1000 bytes, 100 bytes a second, lines of 10 bytes; the count of lines left out
        // takes 80 bytes before the first line after a pause.
        QTest::newRow("no pause") << 0 << 0;
        QTest::newRow("half a second: no room for the count and a line") << 500 << 0;
        QTest::newRow("three seconds") << 3000 << 1 + 21;
        QTest::newRow("an hour: only the burst") << 3600 * 1000 << 1 + 91;
    }
    void takesTheBurstThenTheRate()
    {
        QFETCH(int, pauseMs);
        QFETCH(int, takenAfterPause);
        const auto log = testlog::installMemorySink();
        TrafficLogBudget budget(1000, 100);
        const Clock::time_point start = Clock::now();

        QCOMPARE(TakenAt(budget, 10, start, 150), 100);
        QCOMPARE(budget.LeftOut(), std::uint64_t(50));
        QCOMPARE(TakenAt(budget, 10, start + milliseconds(pauseMs), 200), takenAfterPause);
        if (takenAfterPause == 0) {
            QCOMPARE(budget.LeftOut(), std::uint64_t(250));
            QCOMPARE(log->containing(kLeftOutText), 0);
        } else {
            // The count of what was left out comes once, before the first line that fits.
            QCOMPARE(log->containing(QStringLiteral("50 ") + kLeftOutText), 1);
            QCOMPARE(log->containing(kLeftOutText), 1);
            QCOMPARE(budget.LeftOut(), std::uint64_t(200 - takenAfterPause));
        }
    }

    // A line longer than what is left waits for the budget; shorter ones still fit meanwhile.
    void aLongLineDoesNotUseUpTheBudget()
    {
        TrafficLogBudget budget(1000, 100);
        const Clock::time_point start = Clock::now();
        QVERIFY(budget.Take(900, start));
        QVERIFY(!budget.Take(200, start));
        QVERIFY(budget.Take(100 - TrafficLogBudget::kLeftOutLineBytes, start));
        QVERIFY(!budget.Take(1, start));
        QVERIFY(budget.Take(200, start + seconds(3)));
        QCOMPARE(budget.LeftOut(), std::uint64_t(0));
    }

    // The defaults leave a whole start-up synchronisation in the log: a thousand transactions,
    // each asked for and answered with a cut line.
    void theDefaultsKeepAWalletsOwnBurst()
    {
        TrafficLogBudget budget;
        const Clock::time_point start = Clock::now();
        QCOMPARE(TakenAt(budget, 2030, start, 2000), 2000);
        QCOMPARE(budget.LeftOut(), std::uint64_t(0));
    }
};

QTEST_GUILESS_MAIN(TestTrafficLogBudget)
#include "tst_trafficlogbudget.moc"
