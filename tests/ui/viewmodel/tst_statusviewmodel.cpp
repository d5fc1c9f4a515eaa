/*
 * Checks StatusViewModel's starting values and the rule that a setter emits its change signal only
 * for a real change. A _data slot fills a table and Qt Test runs the slot of the same name once
 * per row, each time with a new view model. The balance has its own table because amounts one
 * hundred-millionth apart must still count as different.
 */
#include "fixtures/ui/propertychecks.h"
#include "viewmodel/statusviewmodel.h"

#include <QSignalSpy>
#include <QTest>

using vlywallet::ViewModel::StatusViewModel;
using namespace vlywallet::testing;

class TestStatusViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsEmpty()
    {
        StatusViewModel vm;
        QCOMPARE(vm.status(), QString());
        QCOMPARE(vm.currentBlock(), quint64(0));
        QCOMPARE(vm.balance(), 0.0);
        QCOMPARE(vm.connectionsCount(), quint32(0));
    }

    void settersEmitOnlyOnChange_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QVariant>("other");
        QTest::newRow("status") << QByteArray("status") << QVariant(QString()) << QVariant("Ok");
        // 5000000000 is above 4294967295, so a block number cut to 32 bits on its way through the
        // property would not come back equal.
        QTest::newRow("currentBlock") << QByteArray("currentBlock") << QVariant::fromValue<quint64>(0)
                                      << QVariant::fromValue<quint64>(5000000000ULL);
        QTest::newRow("balance") << QByteArray("balance") << QVariant(0.0) << QVariant(1e-9);
        QTest::newRow("connectionsCount") << QByteArray("connectionsCount") << QVariant::fromValue<quint32>(0)
                                          << QVariant::fromValue<quint32>(3);
    }

    void settersEmitOnlyOnChange()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, current);
        QFETCH(QVariant, other);
        StatusViewModel vm;
        verifyNotifiesOnlyOnChange(&vm, property.constData(), current, other);
    }

    void balanceComparesExactly_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("changed");
        QTest::newRow("same") << 12.5 << 12.5 << false;
        // The two numbers differ by 5 parts in 10^13. qFuzzyCompare takes anything within 1 part
        // in 10^12 as equal, so a setter comparing that way would miss this change.
        QTest::newRow("one unit over 20000") << 20000.0 << 20000.00000001 << true;
        QTest::newRow("one unit under the supply") << 21000000.0 << 20999999.99999999 << true;
        QTest::newRow("one unit over 1") << 1.0 << 1.00000001 << true;
        QTest::newRow("far below a unit") << 1.0 << 1.0 + 1e-13 << true;
        QTest::newRow("to zero") << 0.00000001 << 0.0 << true;
        // NaN is unequal even to itself, so a bare != in the setter would emit here.
        QTest::newRow("NaN again") << qQNaN() << qQNaN() << false;
        QTest::newRow("NaN to a number") << qQNaN() << 1.0 << true;
    }

    void balanceComparesExactly()
    {
        QFETCH(double, before);
        QFETCH(double, after);
        QFETCH(bool, changed);
        StatusViewModel vm;
        vm.setBalance(before);
        // Attached after the first write, so the step from 0 to "before" is not counted.
        QSignalSpy spy(&vm, &StatusViewModel::balanceChanged);
        vm.setBalance(after);
        // The signal count is the exact check: QCOMPARE compares doubles approximately and could
        // not tell 1.0 from 1.0 + 1e-13.
        QCOMPARE(spy.count(), changed ? 1 : 0);
        if (changed)
            QCOMPARE(vm.balance(), after);
    }
};

QTEST_GUILESS_MAIN(TestStatusViewModel)
#include "tst_statusviewmodel.moc"
