/*
 * Checks AssetsSelectionModel, a proxy that adds one role, the chosen count, to the rows of an
 * AssetsModel. The proxy keeps its counts by row number, so they have to be moved whenever the
 * source inserts, removes or resets rows. Fixture connects the two models and can translate the
 * counts from rows to names, which lets a test compare them before and after rows have moved. The
 * first tests cover reading, writing and clearing counts; the later ones change the source and
 * check that each count stays with its asset.
 */
#include "fixtures/ui/uirecords.h"
#include "models/assetsmodel.h"
#include "models/assetsselectionmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using vlywallet::Models::AssetsModel;
using vlywallet::Models::AssetsSelectionModel;
using namespace vlywallet::testing;

namespace {

constexpr int countRole = AssetsSelectionModel::SelectedCountRole;

// The source is declared before the proxy and so outlives it. The tester is already attached when
// the constructor body runs, so it also watches the source being set.
struct Fixture
{
    explicit Fixture(const QStringList &names)
    {
        assets.setModelData(sharedAssets(names));
        selection.setSourceModel(&assets);
    }
    // A missing value would read as 0 here as well, which is why setWriteAndRemove() checks the
    // type of the role separately.
    quint32 count(int row) const { return selection.index(row, 0).data(countRole).toUInt(); }
    bool set(int row, const QVariant &count)
    {
        return selection.setData(selection.index(row, 0), count, countRole);
    }
    /// Name to count, for every row with a count.
    QMap<QString, quint32> counts() const
    {
        QMap<QString, quint32> result;
        // The keys of selection() are rows. Two rows with the same name would fall together in the
        // result, so the test with a repeated name reads its counts by row instead.
        for (auto it = selection.selection().cbegin(); it != selection.selection().cend(); ++it)
            result.insert(selection.index(it.key(), 0).data(AssetsModel::NameRole).toString(), it.value());
        return result;
    }

    AssetsModel assets;
    AssetsSelectionModel selection;
    QAbstractItemModelTester tester {&selection, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

using Counts = QMap<QString, quint32>;
using Change = std::function<void(AssetsModel &)>;

} // namespace

// Needed to pass a Change through addColumn() and QFETCH, and it has to stand outside any
// namespace. Counts needs no such line, because Qt registers a QMap of known types by itself.
Q_DECLARE_METATYPE(Change)

class TestAssetsSelectionModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roleNames()
    {
        // Without a source the proxy still names its own role; with one, the six source roles are
        // joined by it.
        AssetsSelectionModel bare;
        QCOMPARE(bare.roleNames(), (QHash<int, QByteArray> {{1256, "selectedCount"}}));

        Fixture f({});
        QHash<int, QByteArray> expected = f.assets.roleNames();
        QCOMPARE(expected.size(), 6);
        expected.insert(1256, "selectedCount");
        QCOMPARE(f.selection.roleNames(), expected);

        // Its own role wins over a source role of the same number.
        QStandardItemModel other;
        other.setItemRoleNames({{Qt::DisplayRole, "display"}, {1256, "clash"}});
        AssetsSelectionModel over;
        over.setSourceModel(&other);
        QCOMPARE(over.roleNames().value(1256), QByteArray("selectedCount"));
        QCOMPARE(over.roleNames().value(Qt::DisplayRole), QByteArray("display"));
    }

    void setWriteAndRemove()
    {
        Fixture f({"a", "b", "c"});
        QSignalSpy changed(&f.selection, &QAbstractItemModel::dataChanged);
        QCOMPARE(f.count(1), 0u);
        // A row that was not chosen reads as an unsigned 0 and not as an empty value, so QML gets
        // a number in both cases.
        QCOMPARE(f.selection.index(1, 0).data(countRole).userType(), int(QMetaType::UInt));

        QVERIFY(f.set(1, 3));
        QCOMPARE(f.count(1), 3u);
        QCOMPARE(f.count(0), 0u);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), f.selection.index(1, 0));
        // The signal names the count role alone, so views need not read names or pictures again.
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int> {countRole});

        // Writing the stored value again is still announced.
        QVERIFY(f.set(1, 3));
        QCOMPARE(changed.count(), 2);

        QVERIFY(f.set(1, 0));
        QCOMPARE(f.count(1), 0u);
        // Writing 0 removes the entry rather than storing a zero, so selection() lists chosen rows
        // and nothing else.
        QVERIFY(f.selection.selection().isEmpty());
        QCOMPARE(changed.count(), 3);
        QVERIFY(!f.selection.setData(QModelIndex(), 1, countRole));
    }

    void countsThatWouldWrapAreRefused_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("negative") << QVariant(-1);
        QTest::newRow("2^32 + 1, which an int reads as 1") << QVariant(qlonglong(4294967297LL));
        // 5e9 and the text 9999999999 both exceed 4294967295, the largest quint32, so storing them
        // would mean a wrapped or cut value.
        QTest::newRow("large double") << QVariant(5e9);
        QTest::newRow("long digit text") << QVariant(QStringLiteral("9999999999"));
    }

    void countsThatWouldWrapAreRefused()
    {
        QFETCH(QVariant, value);
        Fixture f({"a", "b", "c"});
        // Row 2 holds a count and row 1 has none: a refused write must neither change an existing
        // count nor create one.
        QVERIFY(f.set(2, 2));
        QSignalSpy changed(&f.selection, &QAbstractItemModel::dataChanged);
        QVERIFY(!f.set(2, value));
        QVERIFY(!f.set(1, value));
        QCOMPARE(f.selection.selection(), (QMap<int, quint32> {{2, 2u}}));
        QCOMPARE(changed.count(), 0);

        // The largest int is still a count.
        QVERIFY(f.set(1, QVariant(qlonglong(2147483647))));
        QCOMPARE(f.count(1), 2147483647u);
    }

    void otherRolesComeFromTheSource()
    {
        Fixture f({"a", "b"});
        QCOMPARE(f.selection.index(1, 0).data(AssetsModel::NameRole).toString(), QStringLiteral("b"));
        QCOMPARE(f.selection.index(1, 0).data(AssetsModel::FromRole).toString(), QStringLiteral("from-b"));
        // The assets model takes no edits.
        QVERIFY(!f.selection.setData(f.selection.index(0, 0), QStringLiteral("x"), AssetsModel::NameRole));
        // An invalid index gives no value even for the count role, unlike a real row without a
        // count, which gives 0.
        QVERIFY(!f.selection.data(QModelIndex(), countRole).isValid());
    }

    void resetSelectionClearsEveryCount()
    {
        Fixture f({"a", "b", "c"});
        QVERIFY(f.set(0, 1));
        QVERIFY(f.set(2, 5));
        QSignalSpy reset(&f.selection, &QAbstractItemModel::modelReset);
        f.selection.resetSelection();
        // Clearing is announced as one reset instead of a change for each row; the rows themselves
        // stay.
        QCOMPARE(reset.count(), 1);
        QVERIFY(f.selection.selection().isEmpty());
        QCOMPARE(f.count(2), 0u);
        QCOMPARE(f.selection.rowCount(), 3);
    }

    void countsFollowTheirAssets_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<Counts>("chosen");
        QTest::addColumn<Change>("change");
        QTest::addColumn<Counts>("expected");

        const QStringList rows {"a", "b", "c", "d"};
        // The chosen assets sit at rows 1 and 3, so each change below can move, keep or drop them
        // separately.
        const Counts chosen {{"b", 2}, {"d", 1}};
        // The insertion at row 0 moves "b" from row 1 to 2 and "d" from 3 to 4; by name nothing
        // may change.
        QTest::newRow("new asset on top")
            << rows << chosen
            << Change([](AssetsModel &m) { m.addModelData(makeAsset(QStringLiteral("new"))); }) << chosen;
        QTest::newRow("row above removed")
            << rows << chosen << Change([](AssetsModel &m) { m.deleteModelData({QStringLiteral("a")}); })
            << chosen;
        // The count of "b" goes with its row, while "d" moves up from row 3 to row 1 and keeps its
        // 1.
        QTest::newRow("chosen asset removed") << rows << chosen << Change([](AssetsModel &m) {
            m.deleteModelData({QStringLiteral("b"), QStringLiteral("c")});
        }) << Counts {{"d", 1}};
        // The rows end as y, x, c, d. "d" is back at row 3 after the removals and insertions, and
        // "b" is gone together with its count.
        QTest::newRow("merge drops, keeps and adds") << rows << chosen << Change([](AssetsModel &m) {
            m.updateModelData(makeAssets({"x", "d", "c", "y"}));
        }) << Counts {{"d", 1}};
        // A reset gives no row movements to follow, so the counts have to be matched by name: "b"
        // goes from row 1 to 3 and "d" from 3 to 0.
        QTest::newRow("reset in another order") << rows << chosen << Change([](AssetsModel &m) {
            m.setModelData(sharedAssets({"d", "x", "c", "b"}));
        }) << chosen;
        QTest::newRow("reset without a chosen asset") << rows << chosen << Change([](AssetsModel &m) {
            m.setModelData(sharedAssets({"b", "a"}));
        }) << Counts {{"b", 2}};
        QTest::newRow("reset to nothing")
            << rows << chosen << Change([](AssetsModel &m) { m.setModelData({}); }) << Counts();
    }

    void countsFollowTheirAssets()
    {
        QFETCH(QStringList, rows);
        QFETCH(Counts, chosen);
        QFETCH(Change, change);
        QFETCH(Counts, expected);

        Fixture f(rows);
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
            QVERIFY(f.set(rows.indexOf(it.key()), it.value()));
        // Makes sure the starting counts were taken, so a later mismatch points to the change.
        QCOMPARE(f.counts(), chosen);

        // Whoever hears of a change from the proxy already reads the counts in their new places.
        QList<Counts> heard;
        // Reads the counts while the signal is still being delivered. If the proxy moved them
        // after sending it, a name would be seen with another row's count.
        const auto listen = [&] { heard.append(f.counts()); };
        connect(&f.selection, &QAbstractItemModel::rowsInserted, this, listen);
        connect(&f.selection, &QAbstractItemModel::rowsRemoved, this, listen);
        connect(&f.selection, &QAbstractItemModel::modelReset, this, listen);

        change(f.assets);
        QCOMPARE(f.counts(), expected);
        QVERIFY(!heard.isEmpty());
        QCOMPARE(heard.last(), expected);
        // One update can send several signals, so the states in between are checked too. value()
        // gives 0 for a name that was not chosen, so a count that slipped onto a wrong row fails.
        for (const Counts &counts : qAsConst(heard)) {
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                QCOMPARE(it.value(), chosen.value(it.key()));
        }
        // No row without its count shows one.
        for (int row = 0; row < f.selection.rowCount(); ++row) {
            const QString name = f.selection.index(row, 0).data(AssetsModel::NameRole).toString();
            QCOMPARE(f.count(row), expected.value(name));
        }
    }

    void aNameShownTwiceKeepsBothCountsAcrossAReset()
    {
        Fixture f({"a", "b", "a"});
        QVERIFY(f.set(0, 1));
        QVERIFY(f.set(2, 4));
        f.assets.setModelData(sharedAssets({"b", "a", "a"}));
        QCOMPARE(f.count(0), 0u);
        // Rows of the same name are matched in order of appearance: the first "a" keeps its 1 and
        // moves to row 1, the second keeps its 4 at row 2.
        QCOMPARE(f.count(1), 1u);
        QCOMPARE(f.count(2), 4u);
    }

    void anotherSourceStartsEmpty()
    {
        Fixture f({"a"});
        QVERIFY(f.set(0, 1));
        AssetsModel other;
        other.setModelData(sharedAssets({"a"}));
        f.selection.setSourceModel(&other);
        // The new source also has an "a", but a count is carried over by name within one source
        // and not from one source to another.
        QCOMPARE(f.count(0), 0u);
        // The old source no longer moves the counts.
        QVERIFY(f.set(0, 3));
        // This insertion at row 0 of the old source would push the count from row 0 to row 1 if
        // the proxy were still connected to it.
        f.assets.addModelData(makeAsset(QStringLiteral("z")));
        QCOMPARE(f.count(0), 3u);
    }
};

// A core application is enough, because the test reads models and shows no window.
QTEST_GUILESS_MAIN(TestAssetsSelectionModel)
#include "tst_assetsselectionmodel.moc"
