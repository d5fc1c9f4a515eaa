/*
 * Tests choosing assets and their counts for sending. Counts are written through the selection
 * model under a dedicated role; the view model then offers the choice as a map of names to counts,
 * as a list of the chosen rows and as a yes or no flag. Much of the work is in changing the assets
 * underneath: a count belongs to the asset's name and not to its row, and it is lost when that
 * asset goes.
 */
#include "fixtures/ui/uirecords.h"
#include "models/assetsmodel.h"
#include "models/assetsselectionmodel.h"
#include "viewmodel/sendviewmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using vlywallet::Models::AssetsModel;
using vlywallet::Models::AssetsSelectionModel;
using vlywallet::ViewModel::SendViewModel;
using namespace vlywallet::testing;

namespace {

constexpr int countRole = AssetsSelectionModel::SelectedCountRole;

// Joins one assets model to one view model, with testers on both derived models and a spy on the
// change signal. The members are built in the order written, so model must stay above vm, and vm
// above the testers and the spy that use it.
struct Fixture
{
    explicit Fixture(const QStringList &names)
    {
        // The names are loaded after everything is connected, so the view model sees them arrive
        // as a reset. The spy is then cleared, and each test starts counting from zero.
        model->setModelData(sharedAssets(names));
        hasChanged.clear();
    }
    // Looks the row up by name, since rows move during the tests. An unknown name gives false,
    // which fails the caller's check.
    bool choose(const QString &name, int count)
    {
        QAbstractItemModel *selection = vm.assetsSelectionModel();
        for (int row = 0; row < selection->rowCount(); ++row) {
            const QModelIndex index = selection->index(row, 0);
            if (index.data(AssetsModel::NameRole).toString() == name)
                return selection->setData(index, count, countRole);
        }
        return false;
    }
    QStringList selectedRows() const { return texts(vm.selectedAssetsModel(), AssetsModel::NameRole); }

    QSharedPointer<AssetsModel> model {QSharedPointer<AssetsModel>::create()};
    SendViewModel vm {nullptr, model};
    QAbstractItemModelTester selectionTester {vm.assetsSelectionModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester selectedTester {vm.selectedAssetsModel(),
                                             QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSignalSpy hasChanged {&vm, &SendViewModel::hasSelectedAssetsChanged};
};

} // namespace

class TestSendViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectedAssetsNamesTheChoice()
    {
        Fixture f({"a", "b", "c", "d"});
        QCOMPARE(f.vm.selectedAssets(), QVariantMap());
        QVERIFY(!f.vm.hasSelectedAssets());
        QCOMPARE(f.selectedRows(), QStringList());

        QAbstractItemModel *selection = f.vm.assetsSelectionModel();
        QVERIFY(selection->setData(selection->index(0, 0), 2, countRole));
        QVERIFY(selection->setData(selection->index(3, 0), 1, countRole));
        // The counts are written as int but read back as unsigned, which the type check below pins
        // down.
        QCOMPARE(f.vm.selectedAssets(), (QVariantMap {{"a", 2u}, {"d", 1u}}));
        QCOMPARE(f.vm.selectedAssets().value("a").userType(), int(QMetaType::UInt));
        QVERIFY(f.vm.hasSelectedAssets());
        // Each change of a count is announced, even the second one, which leaves the flag at true.
        QCOMPARE(f.hasChanged.count(), 2);
        // The selected rows in model order, each with its count.
        QCOMPARE(f.selectedRows(), QStringList({"a", "d"}));
        QCOMPARE(f.vm.selectedAssetsModel()->index(1, 0).data(countRole).toUInt(), 1u);

        // A count of zero deselects the asset: it leaves the map and the list of chosen rows, and
        // the change is announced as the third.
        QVERIFY(selection->setData(selection->index(0, 0), 0, countRole));
        QCOMPARE(f.vm.selectedAssets(), (QVariantMap {{"d", 1u}}));
        QCOMPARE(f.selectedRows(), QStringList({"d"}));
        QCOMPARE(f.hasChanged.count(), 3);
    }

    void resetSelectionClearsAndNotifies()
    {
        Fixture f({"a", "b"});
        QVERIFY(f.choose("b", 4));
        QVERIFY(f.vm.hasSelectedAssets());
        // Choosing b has already notified, so the reset is measured against the count taken here
        // and must add exactly one.
        const int before = f.hasChanged.count();
        f.vm.resetSelection();
        QVERIFY(!f.vm.hasSelectedAssets());
        QCOMPARE(f.hasChanged.count(), before + 1);
        QCOMPARE(f.vm.selectedAssets(), QVariantMap());
        QCOMPARE(f.selectedRows(), QStringList());
    }

    void otherDataChangesDoNotNotify()
    {
        Fixture f({"a", "b"});
        QVERIFY(f.choose("a", 1));
        f.hasChanged.clear();
        // A row update in the assets model names no selection role.
        f.model->addModelData(makeAsset(QStringLiteral("a"), 50));
        QCOMPARE(f.hasChanged.count(), 0);
        QCOMPARE(f.vm.selectedAssets(), (QVariantMap {{"a", 1u}}));
    }

    void selectionFollowsItsAssetWhenRowsMove()
    {
        Fixture f({"a", "b", "c", "d"});
        QVERIFY(f.choose("b", 2));
        QVERIFY(f.choose("d", 1));
        const QVariantMap chosen {{"b", 2u}, {"d", 1u}};

        // Adding and deleting other assets may shift b and d to other rows; their counts have to
        // move with them.
        f.model->addModelData(makeAsset(QStringLiteral("new")));
        QCOMPARE(f.vm.selectedAssets(), chosen);
        QCOMPARE(f.selectedRows(), QStringList({"b", "d"}));

        f.model->deleteModelData({QStringLiteral("a")});
        QCOMPARE(f.vm.selectedAssets(), chosen);

        // Even a full reset keeps the counts of names that are still present. The chosen rows
        // follow the new order, so d now comes before b, while x has no count and stays out.
        f.model->setModelData(sharedAssets({"d", "x", "b"}));
        QCOMPARE(f.vm.selectedAssets(), chosen);
        QCOMPARE(f.selectedRows(), QStringList({"d", "b"}));
    }

    void countOfAGoneAssetIsDropped()
    {
        Fixture f({"a", "b", "c"});
        QVERIFY(f.choose("b", 3));
        f.hasChanged.clear();

        // Removing an unselected row keeps the choice and says nothing.
        f.model->deleteModelData({QStringLiteral("c")});
        QCOMPARE(f.hasChanged.count(), 0);

        // The new list lacks b, the only asset chosen, so its count of 3 is dropped and the loss
        // is announced once.
        f.model->updateModelData(makeAssets({"a", "z"}));
        QCOMPARE(f.vm.selectedAssets(), QVariantMap());
        QVERIFY(!f.vm.hasSelectedAssets());
        QCOMPARE(f.hasChanged.count(), 1);
        QCOMPARE(f.selectedRows(), QStringList());

        // The asset coming back does not bring its old count with it.
        f.model->addModelData(makeAsset(QStringLiteral("b")));
        QCOMPARE(f.vm.selectedAssets(), QVariantMap());
    }

    void resetOfTheAssetsNotifies()
    {
        Fixture f({"a"});
        QVERIFY(f.choose("a", 1));
        f.hasChanged.clear();
        // The reset is announced although the choice of a survives it, so a listener cannot take
        // the signal to mean that the flag has flipped.
        f.model->setModelData(sharedAssets({"a", "b"}));
        QCOMPARE(f.hasChanged.count(), 1);
        QVERIFY(f.vm.hasSelectedAssets());
    }

    void nullModelOffersNothing()
    {
        // Without an assets model the derived models must still exist, because callers use them
        // without a null check.
        SendViewModel vm;
        QCOMPARE(vm.assetsSelectionModel()->rowCount(), 0);
        QCOMPARE(vm.selectedAssetsModel()->rowCount(), 0);
        QCOMPARE(vm.selectedAssets(), QVariantMap());
        QVERIFY(!vm.hasSelectedAssets());
    }
};

QTEST_GUILESS_MAIN(TestSendViewModel)
#include "tst_sendviewmodel.moc"
