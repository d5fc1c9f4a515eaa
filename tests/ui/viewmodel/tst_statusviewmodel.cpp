/*
 * Checks the four status values: their defaults, and that each setter notifies only on a real
 * change. The table test goes through the properties by name, so one body covers all four, and the
 * balance has its own test because it is compared with a tolerance.
 */
#include "propertychecks.h"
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
        // Five billion does not fit in 32 bits, so a narrower type on the way would change the
        // number.
        QTest::newRow("currentBlock") << QByteArray("currentBlock") << QVariant::fromValue<quint64>(0)
                                      << QVariant::fromValue<quint64>(5000000000ULL);
        // A balance of 1e-9 must count as different from zero, although it is tiny.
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

    void balanceComparesFuzzily()
    {
        StatusViewModel vm;
        vm.setBalance(1.0);
        QSignalSpy changed(&vm, &StatusViewModel::balanceChanged);
        // A difference of 1e-13 beside 1.0 is within the tolerance, so nothing is emitted and the
        // old value stays stored. A difference of 1e-9 is outside it and is taken as a change.
        vm.setBalance(1.0 + 1e-13);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(vm.balance(), 1.0);
        vm.setBalance(1.0 + 1e-9);
        QCOMPARE(changed.count(), 1);
        // Going to exactly zero must get past the tolerance as well.
        vm.setBalance(0.0);
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestStatusViewModel)
#include "tst_statusviewmodel.moc"
