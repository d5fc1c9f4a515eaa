/*
 * Checks the sorted assets list that the view model puts on top of a shared assets model. Records
 * go into the assets model, and the tests read the order back from the sorted model, which has to
 * follow later additions and updates by itself. The filter text is covered as a plain property,
 * and a view model without assets must show an empty list.
 */
#include "fixtures/ui/propertychecks.h"
#include "fixtures/ui/uirecords.h"
#include "models/assetsmodel.h"
#include "viewmodel/assetsviewmodel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using vlywallet::Models::AssetsModel;
using vlywallet::Structs::Asset;
using vlywallet::ViewModel::AssetsViewModel;
using namespace vlywallet::testing;

namespace {

// Counts days from 1 January 2024, so day(5) is 6 January and a larger n is always newer.
QDateTime day(int n)
{
    return QDateTime(QDate(2024, 1, 1).addDays(n), QTime(10, 0), Qt::LocalTime);
}

} // namespace

class TestAssetsViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newestFirstAndStable()
    {
        auto model = QSharedPointer<AssetsModel>::create();
        // The list is deliberately out of order, with two equal dates and one invalid date, which
        // has to sort last.
        model->setModelData(QSharedPointer<QList<Asset>>::create(QList<Asset> {
            makeAsset(QStringLiteral("old"), 1, day(1)),
            makeAsset(QStringLiteral("same1"), 1, day(5)),
            makeAsset(QStringLiteral("newest"), 1, day(9)),
            makeAsset(QStringLiteral("same2"), 1, day(5)),
            makeAsset(QStringLiteral("undated"), 1, QDateTime()),
        }));
        AssetsViewModel vm(nullptr, model);
        QAbstractItemModel *sorted = vm.sortedAssetsModel();
        QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(vm.property("sortedAssetsModel").value<QAbstractItemModel *>(), sorted);
        // Equal dates keep the model's order.
        QCOMPARE(texts(sorted, AssetsModel::NameRole),
                 QStringList({"newest", "same1", "same2", "old", "undated"}));

        model->addModelData(makeAsset(QStringLiteral("middle"), 1, day(7)));
        // The name old is already present, so this replaces its record; the newer date moves it
        // from near the end to the front.
        model->addModelData(makeAsset(QStringLiteral("old"), 1, day(10)));
        QCOMPARE(texts(sorted, AssetsModel::NameRole),
                 QStringList({"old", "newest", "middle", "same1", "same2", "undated"}));

        // The update acts as the complete new list: same2 stays, fresh is added, and every asset
        // it does not name is gone.
        model->updateModelData(
            {makeAsset(QStringLiteral("same2"), 1, day(5)), makeAsset(QStringLiteral("fresh"), 1, day(20))});
        QCOMPARE(texts(sorted, AssetsModel::NameRole), QStringList({"fresh", "same2"}));
    }

    void filterTextIsKeptButFiltersNothing()
    {
        auto model = QSharedPointer<AssetsModel>::create();
        model->setModelData(sharedAssets({"alpha", "beta"}));
        AssetsViewModel vm(nullptr, model);
        QCOMPARE(vm.filterText(), QString());
        verifyNotifiesOnlyOnChange(&vm, "filterText", QString(), QStringLiteral("alp"));
        // A failed check inside the helper only leaves the helper, so the test has to stop itself
        // here.
        if (QTest::currentTestFailed())
            return;
        // The text alp matches alpha but not beta, yet both rows are still shown.
        QCOMPARE(vm.sortedAssetsModel()->rowCount(), 2);
    }

    void nullModelShowsNothing()
    {
        AssetsViewModel vm;
        QCOMPARE(vm.sortedAssetsModel()->rowCount(), 0);
        vm.setFilterText(QStringLiteral("x"));
        QCOMPARE(vm.sortedAssetsModel()->rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAssetsViewModel)
#include "tst_assetsviewmodel.moc"
