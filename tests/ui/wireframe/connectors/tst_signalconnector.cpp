/*
 * Checks how navigation signals travel from the pages' SignalViewModel objects to the
 * MainViewModel or WelcomeViewModel that is alive. The tests connect nothing themselves: they
 * construct view models, emit on a page and count arrivals with spies, so the routes must come
 * from the view models. Creation and destruction order is the real subject, which is why several
 * objects sit in unique_ptr and are reset midway.
 */
#include "viewmodel/mainviewmodel.h"
#include "viewmodel/signalviewmodel.h"
#include "viewmodel/welcomeviewmodel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using vlywallet::ViewModel::MainViewModel;
using vlywallet::ViewModel::SignalViewModel;
using vlywallet::ViewModel::WelcomeViewModel;

namespace {

const QString sendPage = QStringLiteral("qrc:/qml/Pages/SendPage.qml");
const QString importPage = QStringLiteral("qrc:/qml/Pages/ImportWalletPage.qml");

} // namespace

class TestSignalConnector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsReachOnlyTheViewThatExists()
    {
        auto welcome = std::make_unique<WelcomeViewModel>();
        QSignalSpy welcomePush(welcome.get(), &WelcomeViewModel::pushToStack);
        QSignalSpy welcomePop(welcome.get(), &WelcomeViewModel::popFromStack);

        // Created while the welcome view model is the receiver and kept past its end, to show
        // below that an older page also reaches the main one.
        SignalViewModel welcomePage;
        Q_EMIT welcomePage.pushToStack(importPage);
        Q_EMIT welcomePage.popFromStack();
        QCOMPARE(welcomePush.count(), 1);
        QCOMPARE(welcomePush.at(0).at(0), QVariant(importPage));
        QCOMPARE(welcomePop.count(), 1);

        // The main view replaces the welcome view, which takes its view model with it.
        auto main = std::make_unique<MainViewModel>();
        QSignalSpy mainPush(main.get(), &MainViewModel::pushToStack);
        QSignalSpy mainPop(main.get(), &MainViewModel::popFromStack);
        // Destroyed only after the main view model exists, so for a moment both receivers are
        // alive. The welcome spies are separate objects and keep their counts.
        welcome.reset();

        SignalViewModel menu;
        SignalViewModel other;
        Q_EMIT menu.pushToStack(sendPage);
        Q_EMIT other.popFromStack();
        Q_EMIT welcomePage.pushToStack(importPage);
        // Two pushes arrive in the order emitted: sendPage from menu, then importPage from the
        // older welcomePage.
        QCOMPARE(mainPush.count(), 2);
        QCOMPARE(mainPush.at(0).at(0), QVariant(sendPage));
        QCOMPARE(mainPush.at(1).at(0), QVariant(importPage));
        QCOMPARE(mainPop.count(), 1);
        // Still the counts from the first phase, so nothing emitted later was recorded for the
        // welcome view model.
        QCOMPARE(welcomePush.count(), 1);
        QCOMPARE(welcomePop.count(), 1);
    }

    void pageArgumentTravelsUnchanged()
    {
        MainViewModel main;
        QSignalSpy push(&main, &MainViewModel::pushToStack);
        SignalViewModel page;
        // The variant holds a QUrl, not a string; comparing userType() as well catches a
        // conversion on the way that a look at the text would miss.
        const QVariant url(QUrl(QStringLiteral("qrc:/qml/Pages/TransactionsPage.qml")));
        Q_EMIT page.pushToStack(url);
        QCOMPARE(push.count(), 1);
        QCOMPARE(push.at(0).at(0).userType(), int(QMetaType::QUrl));
        QCOMPARE(push.at(0).at(0), url);
    }

    void destroyedPageStopsSending()
    {
        MainViewModel main;
        QSignalSpy push(&main, &MainViewModel::pushToStack);
        auto page = std::make_unique<SignalViewModel>();
        Q_EMIT page->pushToStack(sendPage);
        page.reset();
        // A new page adds one route of its own; the old one left none behind.
        SignalViewModel next;
        Q_EMIT next.pushToStack(sendPage);
        // One push from the old page before its end plus one from the new page; a leftover route
        // that forwarded again would make it three.
        QCOMPARE(push.count(), 2);
    }

    void eachViewModelIsWiredOnce()
    {
        auto first = std::make_unique<MainViewModel>();
        first.reset();
        MainViewModel second;
        QSignalSpy push(&second, &MainViewModel::pushToStack);
        SignalViewModel page;
        Q_EMIT page.pushToStack(sendPage);
        // A count of 2 would mean the destroyed first view model had left wiring behind that
        // delivers the push twice.
        QCOMPARE(push.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSignalConnector)
#include "tst_signalconnector.moc"
