/*
 * Follows the application state from splash to welcome to main. The first step happens by itself
 * after a timed stage, the second when another view model emits its request. Both tests therefore
 * wait on the state signal, and the second waits for welcome before it asks for main.
 */
#include "app/registermetatypes.h"
#include "viewmodel/applicationviewmodel.h"
#include "viewmodel/signalviewmodel.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using vlywallet::ViewModel::ApplicationViewModel;
using vlywallet::ViewModel::SignalViewModel;
using State = ApplicationViewModel::ApplicationState;

class TestApplicationViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The spies store the state argument in a QVariant, so the types are registered before any
        // test runs.
        vlywallet::registerMetaTypes(); // as the program's start-up does
    }

    void splashThenWelcomeAfterTheStage()
    {
        QElapsedTimer clock;
        // The clock starts before the view model exists, so the measured time covers the whole
        // stage.
        clock.start();
        ApplicationViewModel vm;
        QSignalSpy spy(&vm, &ApplicationViewModel::applicationStateChanged);
        QCOMPARE(vm.applicationState(), State::ApplicationStateSplash);
        QCOMPARE(vm.loadingState(), ApplicationViewModel::LoadingState::LoadingStateUnknown);

        // One pass of the event loop must not be enough to end the splash.
        QCoreApplication::processEvents();
        QCOMPARE(vm.applicationState(), State::ApplicationStateSplash);

        QVERIFY(spy.wait(20000));
        // A coarse timer may fire up to 5% early; it must never skip the splash, and a loaded
        // machine may delay it a little, not by seconds.
        QVERIFY2(clock.elapsed() >= 950 && clock.elapsed() <= 5000,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<State>(), State::ApplicationStateWelcome);
        QCOMPARE(vm.applicationState(), State::ApplicationStateWelcome);

        // The stage is spent: no second change follows.
        QVERIFY(!spy.wait(1500));
        QCOMPARE(vm.applicationState(), State::ApplicationStateWelcome);
    }

    void pageRequestSwitchesToMainOnce()
    {
        ApplicationViewModel vm;
        QSignalSpy spy(&vm, &ApplicationViewModel::applicationStateChanged);
        QVERIFY(spy.wait(20000));
        QCOMPARE(vm.applicationState(), State::ApplicationStateWelcome);

        SignalViewModel page;
        // The test never connects page to vm, so the request has to reach the application view
        // model by a route the two set up themselves.
        Q_EMIT page.proceedToMainState();
        QCOMPARE(vm.applicationState(), State::ApplicationStateMain);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<State>(), State::ApplicationStateMain);

        // Once in main, neither the signal nor a direct call announces anything: the count stays
        // at 2, one for welcome and one for main.
        Q_EMIT page.proceedToMainState();
        vm.proceedToMainState();
        QCOMPARE(spy.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestApplicationViewModel)
#include "tst_applicationviewmodel.moc"
