/*
 * Checks AssetsModel, a list model that finds its rows by asset name, through its public calls and
 * the signals it sends. Fixture puts a model under Qt's model tester and three signal spies, so
 * the tests can compare the resulting rows as well as how the model announced them. Each test
 * builds its own model and shares no state with the others. For the delete and update tests, Qt
 * first runs the slot ending in _data to fill a table, then the slot of the same name once for
 * each table row.
 */
#include "fixtures/ui/uirecords.h"
#include "models/assetsmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using vlywallet::Models::AssetsModel;
using vlywallet::Structs::Asset;
using namespace vlywallet::testing;

namespace {

// Reads through the model's role rather than from the list behind it, so the comparisons see what
// a view would see.
QStringList names(const AssetsModel &model)
{
    return texts(&model, AssetsModel::NameRole);
}

// Members are initialised in the order written, so the model must stay first: the tester and the
// spies attach to it, and they are destroyed before it.
struct Fixture
{
    AssetsModel model;
    // In QtTest mode a broken model rule, such as a row count that does not fit the announced
    // rows, fails the running test.
    QAbstractItemModelTester tester {&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    QSignalSpy inserted {&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed {&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy changed {&model, &QAbstractItemModel::dataChanged};
};

// The roles value, name, from, datetime and image, in the order the model reports them. Role 257,
// "index", is left out because replacing an asset does not move its row. The comparison is element
// by element, so order matters.
const QVector<int> everyRoleButIndex {258, 259, 260, 261, 262};

} // namespace

class TestAssetsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roleNames()
    {
        AssetsModel model;
        // QML delegates use these names, and the numbers run from 257, one above Qt::UserRole.
        // Writing them as literals makes a renumbered or renamed role fail here.
        const QHash<int, QByteArray> expected {{257, "index"}, {258, "value"},    {259, "name"},
                                               {260, "from"},  {261, "datetime"}, {262, "image"}};
        QCOMPARE(model.roleNames(), expected);
    }

    void dataReadsEveryRole()
    {
        AssetsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QImage picture(4, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000, Qt::LocalTime);
        auto list = QSharedPointer<QList<Asset>>::create();
        list->append(makeAsset(QStringLiteral("first")));
        // The negative value shows that the sign survives, and the line break in the third
        // argument that text is passed on unchanged.
        list->append(Asset(-7, QStringLiteral("card"), QStringLiteral("a\nb"), QStringLiteral("issue"), when,
                           picture));
        model.setModelData(list);

        const QModelIndex row = model.index(1);
        QCOMPARE(row.data(257), QVariant(1));
        // The type is checked separately, because toLongLong() would also convert an int or a
        // numeric text.
        QCOMPARE(row.data(258).userType(), int(QMetaType::LongLong));
        QCOMPARE(row.data(258).toLongLong(), qint64(-7));
        QCOMPARE(row.data(259).toString(), QStringLiteral("card"));
        QCOMPARE(row.data(260).toString(), QStringLiteral("a\nb"));
        QCOMPARE(row.data(261).toDateTime(), when);
        QCOMPARE(row.data(262).value<QImage>(), picture);

        // Nothing shows the issue transaction, and nothing outside the table reads.
        QVERIFY(!row.data(256).isValid());
        QVERIFY(!row.data(263).isValid());
        QVERIFY(!row.data(Qt::DisplayRole).isValid());
        QVERIFY(!model.data(QModelIndex(), 259).isValid());
        // The list has rows 0 and 1, so index(2) is one past the end. In the same way 256 and 263
        // above lie just outside the roles 257 to 262.
        QVERIFY(!model.data(model.index(2), 259).isValid());
    }

    void setModelDataAdoptsTheList()
    {
        Fixture f;
        QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
        auto list = sharedAssets({QStringLiteral("a"), QStringLiteral("b")});
        f.model.setModelData(list);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(names(f.model), QStringList({"a", "b"}));

        // The model works on the caller's list itself.
        f.model.addModelData(makeAsset(QStringLiteral("c")));
        // The row added through the model shows up in the caller's own list. It follows that
        // changing that list directly would alter the rows without any signal to the views.
        QCOMPARE(list->size(), 3);
        QCOMPARE(list->first().name, QStringLiteral("c"));

        // The braces make a null shared pointer. The model has to treat it as no rows and still be
        // able to take the asset added next.
        f.model.setModelData({});
        QCOMPARE(f.model.rowCount(), 0);
        f.model.addModelData(makeAsset(QStringLiteral("d")));
        QCOMPARE(f.model.rowCount(), 1);
    }

    void addModelDataInsertsNewNamesFirst()
    {
        Fixture f;
        f.model.addModelData(makeAsset(QStringLiteral("first")));
        f.model.addModelData(makeAsset(QStringLiteral("second")));
        // Names are compared exactly: another case is another asset.
        f.model.addModelData(makeAsset(QStringLiteral("First")));
        // Each new asset goes in at row 0, so the last one added is on top.
        QCOMPARE(names(f.model), QStringList({"First", "second", "first"}));
        QCOMPARE(f.inserted.count(), 3);
        for (const QList<QVariant> &args : qAsConst(f.inserted)) {
            // Arguments 1 and 2 of rowsInserted are the first and last new row; both are 0 because
            // one asset is inserted at the top each time.
            QCOMPARE(args.at(1).toInt(), 0);
            QCOMPARE(args.at(2).toInt(), 0);
        }
        QCOMPARE(f.changed.count(), 0);
    }

    void addModelDataReplacesTheRowOfTheSameName()
    {
        Fixture f;
        f.model.setModelData(sharedAssets({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QDateTime when = QDateTime::fromSecsSinceEpoch(1600000000, Qt::LocalTime);
        // "b" is at row 1 of a, b, c. The new asset must take over that row, with one dataChanged
        // for it, instead of moving to the top. The initial fill came as a reset, so the insert
        // spy is still at zero.
        f.model.addModelData(Asset(42, QStringLiteral("b"), QStringLiteral("new-from"),
                                   QStringLiteral("new-issue"), when, picture));

        QCOMPARE(f.model.rowCount(), 3);
        QCOMPARE(f.inserted.count(), 0);
        QCOMPARE(f.changed.count(), 1);
        QCOMPARE(f.changed.at(0).at(0).toModelIndex(), f.model.index(1));
        QCOMPARE(f.changed.at(0).at(1).toModelIndex(), f.model.index(1));
        QCOMPARE(f.changed.at(0).at(2).value<QVector<int>>(), everyRoleButIndex);
        const QModelIndex row = f.model.index(1);
        QCOMPARE(row.data(258).toLongLong(), qint64(42));
        QCOMPARE(row.data(260).toString(), QStringLiteral("new-from"));
        QCOMPARE(row.data(261).toDateTime(), when);
        QCOMPARE(row.data(262).value<QImage>(), picture);
    }

    void deleteModelData_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<int>>("removedAt");

        // "b" is there twice, at rows 1 and 3, to show that deleting by name takes out each match.
        const QStringList rows {"a", "b", "c", "b", "d"};
        QTest::newRow("nothing named") << rows << QStringList() << rows << QList<int>();
        QTest::newRow("unknown name") << rows << QStringList {"x"} << rows << QList<int>();
        // Positions are those at the moment of removal: once row 1 is gone, the second "b" has
        // moved from row 3 to row 2.
        QTest::newRow("every row of a name")
            << rows << QStringList {"b"} << QStringList {"a", "c", "d"} << QList<int> {1, 2};
        // Taking "b", "c" and "b" out of a, b, c, b, d happens at row 1 each time, because the
        // next match moves up into the gap.
        QTest::newRow("neighbours") << rows << QStringList {"b", "c"} << QStringList {"a", "d"}
                                    << QList<int> {1, 1, 1};
        QTest::newRow("first and last")
            << rows << QStringList {"a", "d"} << QStringList {"b", "c", "b"} << QList<int> {0, 3};
        // The names are given from last to first, yet each removal is at row 0: the model goes by
        // its rows and not by the order of the names.
        QTest::newRow("all") << rows << QStringList {"d", "c", "b", "a"} << QStringList()
                             << QList<int> {0, 0, 0, 0, 0};
    }

    void deleteModelData()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, deleted);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, removedAt);

        Fixture f;
        f.model.setModelData(sharedAssets(rows));
        f.model.deleteModelData(deleted.toVector());
        QCOMPARE(names(f.model), expected);
        QList<int> at;
        for (const QList<QVariant> &args : qAsConst(f.removed)) {
            // Equal first and last rows mean one signal for each removed row, even for neighbours.
            QCOMPARE(args.at(1).toInt(), args.at(2).toInt());
            at.append(args.at(1).toInt());
        }
        QCOMPARE(at, removedAt);
        QCOMPARE(f.changed.count(), 0);
    }

    void updateModelData_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("removals");
        QTest::addColumn<int>("insertions");

        // Kept rows stay in their old order; the order of the incoming list does not move them.
        QTest::newRow("same names") << QStringList {"a", "b"} << QStringList {"b", "a"}
                                    << QStringList {"a", "b"} << 0 << 0;
        QTest::newRow("empty list removes every row")
            << QStringList {"a", "b", "c"} << QStringList() << QStringList() << 3 << 0;
        QTest::newRow("two neighbouring rows gone")
            << QStringList {"a", "b", "c", "d"} << QStringList {"d", "a"} << QStringList {"a", "d"} << 2 << 0;
        // "c" is inserted at row 0 first and "d" then goes above it, which gives d, c, a, b.
        QTest::newRow("new names on top, last first")
            << QStringList {"a", "b"} << QStringList {"c", "a", "d", "b"} << QStringList {"d", "c", "a", "b"}
            << 0 << 2;
        QTest::newRow("into an empty model")
            << QStringList() << QStringList {"a", "b", "c"} << QStringList {"c", "b", "a"} << 0 << 3;
        QTest::newRow("gone, kept and new") << QStringList {"a", "b", "c"} << QStringList {"d", "c", "e"}
                                            << QStringList {"e", "d", "c"} << 2 << 2;
        // The second "b" finds the row made by the first, so there is one insertion and no extra
        // change signal.
        QTest::newRow("a name twice in the list")
            << QStringList {"a"} << QStringList {"b", "a", "b"} << QStringList {"b", "a"} << 0 << 1;
        // One incoming "a" keeps one row; the later duplicate is removed, leaving a, b.
        QTest::newRow("a name twice in the model")
            << QStringList {"a", "b", "a"} << QStringList {"a", "b"} << QStringList {"a", "b"} << 1 << 0;
    }

    void updateModelData()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, incoming);
        QFETCH(QStringList, expected);
        QFETCH(int, removals);
        QFETCH(int, insertions);

        Fixture f;
        f.model.setModelData(sharedAssets(rows));
        // Each incoming element carries its position, so the test sees which one a row took.
        QList<Asset> assets;
        for (int i = 0; i < incoming.size(); ++i)
            assets.append(makeAsset(incoming.at(i), 100 + i));
        f.model.updateModelData(assets);

        QCOMPARE(names(f.model), expected);
        QCOMPARE(f.removed.count(), removals);
        QCOMPARE(f.inserted.count(), insertions);
        for (int row = 0; row < f.model.rowCount(); ++row) {
            const QString name = f.model.index(row).data(259).toString();
            // indexOf() gives the first match, so for the incoming b, a, b the row "b" must hold
            // 100 and not 102. For b, a over the rows a, b, the values are 101 and 100.
            QCOMPARE(f.model.index(row).data(258).toLongLong(), qint64(100 + incoming.indexOf(name)));
        }
        // Every kept row is announced as changed with every role but "index".
        QCOMPARE(f.changed.count(), expected.size() - insertions);
        for (const QList<QVariant> &args : qAsConst(f.changed))
            QCOMPARE(args.at(2).value<QVector<int>>(), everyRoleButIndex);
    }
};

// Runs without a GUI application, which is enough here because QImage does not need one.
QTEST_GUILESS_MAIN(TestAssetsModel)
#include "tst_assetsmodel.moc"
