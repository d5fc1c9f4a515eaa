/*
 * Runs a sorting and filtering proxy over a list of five words, with its conditions passed to the
 * constructor as callables. Each test builds the proxy from a filter, a less-than or both, then
 * compares the displayed rows with an expected list. Order matters: the less-than has no effect
 * until sort() is called, but later source edits are filtered and placed without another call.
 */
#include "models/sortfilterproxymodelbycondition.h"

#include <QAbstractItemModelTester>
#include <QStringListModel>
#include <QTest>

using vlywallet::Core::SortFilterProxyModelByCondition;
using RowFilter = SortFilterProxyModelByCondition::RowFilter;
using LessThan = SortFilterProxyModelByCondition::LessThan;

namespace {

// Reads the rows through the model interface in their current order, so one comparison covers both
// what was filtered out and how the rest were sorted.
QStringList shown(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.index(row, 0).data().toString());
    return rows;
}

const QStringList words {"pear", "fig", "apple", "kiwi", "banana"};

RowFilter longerThanThree()
{
    return [](const QModelIndex &index) { return index.data().toString().size() > 3; };
}

LessThan longestFirst()
{
    // The comparison must stay strict. For pear and kiwi, both of length 4, it answers false
    // either way round, so they count as equal and the stable sort leaves them as they were.
    return [](const QModelIndex &left, const QModelIndex &right) {
        return left.data().toString().size() > right.data().toString().size();
    };
}

} // namespace

class TestSortFilterProxyModelByCondition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowFilterOnly()
    {
        QStringListModel source(words);
        SortFilterProxyModelByCondition proxy(&source, longerThanThree());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(proxy.sourceModel(), &source);
        QCOMPARE(shown(proxy), QStringList({"pear", "apple", "kiwi", "banana"}));
        // Without a less-than the base class orders by the display text.
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(shown(proxy), QStringList({"apple", "banana", "kiwi", "pear"}));

        // Source changes are followed.
        source.setData(source.index(1), QStringLiteral("figs"));
        QCOMPARE(shown(proxy), QStringList({"apple", "banana", "figs", "kiwi", "pear"}));
        // The reverse case: pear becomes yam, 3 characters long, and its row disappears.
        source.setData(source.index(0), QStringLiteral("yam"));
        QCOMPARE(shown(proxy), QStringList({"apple", "banana", "figs", "kiwi"}));
    }

    void lessThanOnly()
    {
        QStringListModel source(words);
        SortFilterProxyModelByCondition proxy(&source, longestFirst());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Every row passes, and nothing is sorted until the owner asks.
        QCOMPARE(shown(proxy), words);
        proxy.sort(0, Qt::AscendingOrder);
        // Rows of equal length keep their source order.
        QCOMPARE(shown(proxy), QStringList({"banana", "apple", "pear", "kiwi", "fig"}));

        // This less-than is a named constant, unlike the temporaries used elsewhere, so passing it
        // also covers a caller that keeps its own callable. The last check of this test confirms
        // that it still holds a function afterwards.
        const LessThan shortestFirst = [](const QModelIndex &left, const QModelIndex &right) {
            return left.data().toString().size() < right.data().toString().size();
        };
        SortFilterProxyModelByCondition copied(&source, shortestFirst);
        copied.sort(0, Qt::AscendingOrder);
        QCOMPARE(shown(copied), QStringList({"fig", "pear", "kiwi", "apple", "banana"}));
        QVERIFY(shortestFirst);
    }

    void filterAndLessThan()
    {
        QStringListModel source(words);
        SortFilterProxyModelByCondition proxy(&source, longerThanThree(), longestFirst());
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(shown(proxy), QStringList({"banana", "apple", "pear", "kiwi"}));

        // The inserted row starts out empty and is filtered out. It shows only once it gets its 7
        // characters, and then comes first as the longest.
        source.insertRows(0, 1);
        source.setData(source.index(0), QStringLiteral("cherry!"));
        QCOMPARE(shown(proxy), QStringList({"cherry!", "banana", "apple", "pear", "kiwi"}));
    }

    void nullSourceIsLeftUnset()
    {
        SortFilterProxyModelByCondition proxy(nullptr, longerThanThree(), longestFirst());
        QCOMPARE(proxy.sourceModel(), nullptr);
        QCOMPARE(proxy.rowCount(), 0);
        // The conditions given with the null source still apply to a source set later: four of the
        // five words are longer than three characters.
        QStringListModel source(words);
        proxy.setSourceModel(&source);
        QCOMPARE(proxy.rowCount(), 4);
    }
};

QTEST_GUILESS_MAIN(TestSortFilterProxyModelByCondition)
#include "tst_sortfilterproxymodelbycondition.moc"
