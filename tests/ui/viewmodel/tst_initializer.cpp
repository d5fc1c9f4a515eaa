/*
 * Checks an object that waits for several stages and then emits initialized once. A stage ties a
 * sender's signal to a condition; when the signal arrives the condition is asked, and a true
 * answer completes the stage. The tests fire the signals by hand and watch the pending count
 * alongside the initialized signal.
 */
#include "viewmodel/initializer.h"

#include <QSignalSpy>
#include <QTest>

using vlywallet::Core::Initializer;

namespace {

// Its signal carries an int while the stage conditions take no argument, so addStage has to accept
// signals whose arguments go unused.
class Emitter : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void fired(int value);
};

} // namespace

class TestInitializer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initializedOnlyAfterEveryStage()
    {
        Initializer initializer;
        Emitter first;
        Emitter second;
        initializer.addStage(&first, &Emitter::fired, [] { return true; });
        initializer.addStage(&second, &Emitter::fired, [] { return true; });
        QSignalSpy spy(&initializer, &Initializer::initialized);
        QCOMPARE(initializer.pendingStages(), 2);

        Q_EMIT first.fired(1);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(initializer.pendingStages(), 1);

        // A stage completes once: firing it again must not stand in for the other stage.
        Q_EMIT first.fired(2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(initializer.pendingStages(), 1);

        Q_EMIT second.fired(3);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(initializer.pendingStages(), 0);

        Q_EMIT second.fired(4);
        Q_EMIT first.fired(5);
        QCOMPARE(spy.count(), 1);
    }

    void falseConditionKeepsStagePending()
    {
        Initializer initializer;
        Emitter ready;
        Emitter other;
        bool dataLoaded = false;
        int asked = 0;
        // Counting the calls shows when the condition is asked, not just what it answered.
        initializer.addStage(&ready, &Emitter::fired, [&] {
            ++asked;
            return dataLoaded;
        });
        initializer.addStage(&other, &Emitter::fired, [] { return true; });
        QSignalSpy spy(&initializer, &Initializer::initialized);

        Q_EMIT other.fired(0);
        Q_EMIT ready.fired(0);
        Q_EMIT ready.fired(0);
        // Both firings asked the condition and got false, so the stage stays open and can be tried
        // again.
        QCOMPARE(asked, 2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(initializer.pendingStages(), 1);

        // Changing the flag completes nothing by itself; the condition is only asked again at the
        // next signal.
        dataLoaded = true;
        Q_EMIT ready.fired(0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(initializer.pendingStages(), 0);

        // The completed stage has dropped its connection: the condition is not asked again.
        Q_EMIT ready.fired(0);
        QCOMPARE(asked, 3);
        QCOMPARE(spy.count(), 1);
    }

    void senderOutlivingInitializerIsHarmless()
    {
        Emitter sender;
        int asked = 0;
        {
            // The inner scope destroys the initializer while the sender lives on. Its connection
            // must end with it, or the later signals would still reach the condition and raise the
            // count.
            Initializer initializer;
            initializer.addStage(&sender, &Emitter::fired, [&] {
                ++asked;
                return false;
            });
        }
        Q_EMIT sender.fired(0);
        Q_EMIT sender.fired(0);
        QCOMPARE(asked, 0);
    }
};

QTEST_GUILESS_MAIN(TestInitializer)
#include "tst_initializer.moc"
