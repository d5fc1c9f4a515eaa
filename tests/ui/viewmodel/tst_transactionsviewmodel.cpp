/*
 * Checks how the transactions view model filters by status, period and text, and how it orders the
 * rows. The Fixture joins a source model filled with boundary rows, the view model over it and a
 * provider that fixes today's date, so results do not depend on the day of the run. Tests change a
 * filter, the source rows or the clock, then compare the ids left in the sorted model. A model
 * tester watches that sorted model throughout and reports a broken item model contract as a test
 * failure.
 */
#include "fixtures/ui/propertychecks.h"
#include "fixtures/ui/uirecords.h"
#include "models/transactionsmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using vlywallet::Data::Transaction;
using vlywallet::Models::TransactionsModel;
using vlywallet::ViewModel::TransactionsViewModel;
using namespace vlywallet::testing;
using Status = Transaction::Status;

namespace {

// A Thursday just after a leap day, so the periods cross a month and February 29.
const QDate today(2024, 3, 7);

// Local time, counted back from the fixed day: at(7) is February 29, at(8) February 28, and a
// negative count such as at(-1) lies in the future, on March 8.
QDateTime at(int daysAgo, const QTime &time = QTime(12, 0))
{
    return QDateTime(today.addDays(-daysAgo), time, Qt::LocalTime);
}

/// One row per boundary of the filters; ids are lower-case hex-like texts.
QList<Transaction> boundaryRows()
{
    // Rows sit in pairs around the limits: t07 at 00:00 on February 29 and t08 at 23:59:59 on
    // February 28 are one second apart, and so are t90 and t91. A limit that is off by one day, or
    // that counts hours instead of dates, moves one of them across.
    return {
        makeTransaction(QStringLiteral("t00abcdef"), Status::Confirmed, at(0, QTime(0, 0))),
        makeTransaction(QStringLiteral("t01"), Status::Pending, at(0, QTime(23, 59, 59))),
        makeTransaction(QStringLiteral("t02"), Status::Confirmed, at(1, QTime(23, 59, 59))),
        makeTransaction(QStringLiteral("t07"), Status::Confirmed, at(7, QTime(0, 0))),
        makeTransaction(QStringLiteral("t08"), Status::Pending, at(8, QTime(23, 59, 59))),
        makeTransaction(QStringLiteral("t30"), Status::Confirmed, at(30)),
        makeTransaction(QStringLiteral("t31"), Status::Confirmed, at(31)),
        makeTransaction(QStringLiteral("t90"), Status::Confirmed, at(90, QTime(0, 0))),
        makeTransaction(QStringLiteral("t91"), Status::Confirmed, at(91, QTime(23, 59, 59))),
        makeTransaction(QStringLiteral("tdenied"), Status::Denied, at(2)),
        // Unconfirmed transactions show the epoch.
        makeTransaction(QStringLiteral("tepoch"), Status::Pending,
                        QDateTime::fromSecsSinceEpoch(0, Qt::LocalTime)),
    };
}

// Member order matters: the view model is built from the model and the tester from the view
// model's sorted model, and destruction runs the other way. The constructor body comes after all
// three, so the tester also sees the rows being filled in.
struct Fixture
{
    Fixture()
    {
        model->setModelData(QSharedPointer<QList<Transaction>>::create(boundaryRows()));
        vm.setTodayProvider([] { return today; });
    }
    // A set ignores order, so the filter tests say nothing about sorting; newestFirst() compares
    // the list itself.
    QSet<QString> shownIds() const
    {
        const QStringList ids = texts(vm.sortedTransactionsModel(), TransactionsModel::TransactionIdRole);
        return QSet<QString>(ids.cbegin(), ids.cend());
    }

    QSharedPointer<TransactionsModel> model {QSharedPointer<TransactionsModel>::create()};
    TransactionsViewModel vm {nullptr, model};
    QAbstractItemModelTester tester {vm.sortedTransactionsModel(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest};
};

using Ids = QSet<QString>;

} // namespace

class TestTransactionsViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as variants, and layoutChanged carries these two
        // types, so they must be registered before a spy listens to it.
        qRegisterMetaType<QList<QPersistentModelIndex>>();
        qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    }

    void choiceLists()
    {
        Fixture f;
        // Reads the roles by their literal numbers, 258 as a number and 259 as its label, so
        // renumbering them fails here.
        const auto choices = [](QAbstractItemModel *model) {
            QList<QPair<int, QString>> result;
            for (int row = 0; row < model->rowCount(); ++row)
                result.append(
                    {model->index(row, 0).data(258).toInt(), model->index(row, 0).data(259).toString()});
            return result;
        };
        // The filter setters take the row in this list, not the number stored in it: index 2
        // selects the pair {1, "Pending"}.
        QCOMPARE(choices(f.vm.filterStatusModel()),
                 (QList<QPair<int, QString>> {{-1, "All"}, {0, "Confirmed"}, {1, "Pending"}, {2, "Denied"}}));
        QCOMPARE(
            choices(f.vm.filterPeriodModel()),
            (QList<QPair<int, QString>> {
                {-1, "All"}, {1, "Last day"}, {7, "Last week"}, {30, "Last 30 days"}, {90, "Last 90 days"}}));
        QCOMPARE(f.vm.filterStatusIndex(), quint8(0));
        QCOMPARE(f.vm.filterPeriodIndex(), quint8(4));
        QCOMPARE(f.vm.filterText(), QString());
        // Reads through the meta-object as well, which shows that the quint8 property converts to
        // a plain number.
        QCOMPARE(f.vm.property("filterPeriodIndex").toInt(), 4);
    }

    void newestFirst()
    {
        Fixture f;
        // The default period of 90 days would hide t91 and tepoch, so every date is let in first.
        f.vm.setFilterPeriodIndex(0);
        QAbstractItemModel *sorted = f.vm.sortedTransactionsModel();
        QCOMPARE(texts(sorted, TransactionsModel::TransactionIdRole),
                 QStringList({"t01", "t00abcdef", "t02", "tdenied", "t07", "t08", "t30", "t31", "t90", "t91",
                              "tepoch"}));

        // A new row goes where its time puts it, and a row whose time changes moves.
        f.model->addModelData(makeTransaction(QStringLiteral("tnew"), Status::Pending, at(5)));
        // Five days ago falls between tdenied (two days) and t07 (seven days), which is row 4
        // counted from 0.
        QCOMPARE(sorted->index(4, 0).data(TransactionsModel::TransactionIdRole).toString(),
                 QStringLiteral("tnew"));
        // The id is already in the model, so its row is updated instead of a second one being
        // added. Its new time is tomorrow, which puts it first.
        f.model->addModelData(makeTransaction(QStringLiteral("tepoch"), Status::Confirmed, at(-1)));
        QCOMPARE(sorted->index(0, 0).data(TransactionsModel::TransactionIdRole).toString(),
                 QStringLiteral("tepoch"));
        // Eleven boundary rows plus tnew; the second tepoch added none.
        QCOMPARE(sorted->rowCount(), 12);
    }

    void filterTable_data()
    {
        QTest::addColumn<int>("statusIndex");
        QTest::addColumn<int>("periodIndex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ids>("expected");

        const Ids everyRow {"t00abcdef", "t01", "t02", "t07",     "t08",   "t30",
                            "t31",       "t90", "t91", "tdenied", "tepoch"};
        // Index 4 is the 90-day choice: t90 at the first second of its day is still in, while t91
        // and the epoch row are out.
        QTest::newRow("defaults: every status, last 90 days")
            << 0 << 4 << QString()
            << Ids {"t00abcdef", "t01", "t02", "t07", "t08", "t30", "t31", "t90", "tdenied"};
        QTest::newRow("every status, every date") << 0 << 0 << QString() << everyRow;
        QTest::newRow("pending, every date") << 2 << 0 << QString() << Ids {"t01", "t08", "tepoch"};
        QTest::newRow("confirmed, every date")
            << 1 << 0 << QString() << Ids {"t00abcdef", "t02", "t07", "t30", "t31", "t90", "t91"};
        QTest::newRow("denied") << 3 << 0 << QString() << Ids {"tdenied"};
        // The value 1 keeps today alone: t02, from the last second of yesterday, is out. The value
        // 7 in contrast reaches back to the whole day seven days ago.
        QTest::newRow("last day: today only") << 0 << 1 << QString() << Ids {"t00abcdef", "t01"};
        QTest::newRow("last day, pending") << 2 << 1 << QString() << Ids {"t01"};
        QTest::newRow("last week includes seven days ago")
            << 0 << 2 << QString() << Ids {"t00abcdef", "t01", "t02", "t07", "tdenied"};
        QTest::newRow("last 30 days")
            << 0 << 3 << QString() << Ids {"t00abcdef", "t01", "t02", "t07", "t08", "t30", "tdenied"};
        QTest::newRow("text in capitals") << 0 << 0 << QStringLiteral("ABCD") << Ids {"t00abcdef"};
        QTest::newRow("text matches inside") << 0 << 0 << QStringLiteral("3") << Ids {"t30", "t31"};
        // Both filters must hold: "T3" matches t30 and t31 whatever the case, and the 30-day
        // period then drops t31.
        QTest::newRow("text and period") << 0 << 3 << QStringLiteral("T3") << Ids {"t30"};
        QTest::newRow("text matching nothing") << 0 << 0 << QStringLiteral("zz") << Ids();
        QTest::newRow("chooser rows outside the lists count as all") << 9 << 200 << QString() << everyRow;
    }

    void filterTable()
    {
        QFETCH(int, statusIndex);
        QFETCH(int, periodIndex);
        QFETCH(QString, text);
        QFETCH(Ids, expected);

        Fixture f;
        // The casts keep only 8 bits, so table values must stay below 256; 256 would arrive as 0
        // and test another choice.
        f.vm.setFilterStatusIndex(quint8(statusIndex));
        f.vm.setFilterPeriodIndex(quint8(periodIndex));
        f.vm.setFilterText(text);
        QCOMPARE(f.shownIds(), expected);
    }

    void periodFollowsTheClock()
    {
        Fixture f;
        f.vm.setFilterPeriodIndex(1);
        QCOMPARE(f.shownIds(), Ids({"t00abcdef", "t01"}));
        f.vm.setTodayProvider([] { return today.addDays(-1); });
        // Setting the provider filters again at once. With the clock on March 6 the two rows of
        // March 7 lie in the future and drop out, so the period has an upper end too.
        QCOMPARE(f.shownIds(), Ids({"t02"}));
        // Rows that arrive later are tested against the same clock.
        f.model->addModelData(makeTransaction(QStringLiteral("late"), Status::Pending, at(1, QTime(0, 0))));
        QCOMPARE(f.shownIds(), Ids({"t02", "late"}));
    }

    // The filter keeps today's date for a moment, not for good: once the clock has passed
    // midnight the periods follow it without anyone setting a provider again.
    void periodFollowsTheClockPastMidnight()
    {
        Fixture f;
        QDate clock = today;
        int asked = 0;
        // The clock is captured by reference, so assigning to it later moves the day without a new
        // provider being set.
        f.vm.setTodayProvider([&clock, &asked] {
            ++asked;
            return clock;
        });
        f.vm.setFilterPeriodIndex(1);
        QCOMPARE(f.shownIds(), Ids({"t00abcdef", "t01"}));
        // One look at the clock serves a whole pass over the rows.
        QVERIFY2(asked >= 1 && asked <= 2, qPrintable(QString::number(asked)));

        clock = today.addDays(1);
        // Started right after the date changes, so it measures how long the old date stays in use.
        QElapsedTimer sinceMidnight;
        sinceMidnight.start();
        // Setting a filter to the value it already has does nothing, so the text is changed and
        // put back to make the rows be tested again. All ids contain "t", so neither text hides a
        // row by itself.
        const auto refiltered = [&f] {
            f.vm.setFilterText(QStringLiteral("t"));
            f.vm.setFilterText(QString());
            return f.shownIds();
        };
        // Rows of the new day: none; yesterday's rows are out once the cache has gone.
        QTRY_COMPARE_WITH_TIMEOUT(refiltered(), Ids(), 10000);
        // The wait above runs for up to 10 seconds, but the old date may last only 5; a slower
        // change fails here and shows the measured time.
        QVERIFY2(sinceMidnight.elapsed() <= 5000, qPrintable(QString::number(sinceMidnight.elapsed())));
        // March 8 is the clock's new today, so this row must appear.
        f.model->addModelData(makeTransaction(QStringLiteral("tomorrow"), Status::Pending, at(-1)));
        QCOMPARE(f.shownIds(), Ids({"tomorrow"}));
    }

    void settersEmitOnlyOnChange_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QVariant>("other");
        QTest::newRow("filterStatusIndex") << QByteArray("filterStatusIndex") << QVariant(0) << QVariant(2);
        QTest::newRow("filterPeriodIndex") << QByteArray("filterPeriodIndex") << QVariant(4) << QVariant(1);
        QTest::newRow("filterText") << QByteArray("filterText") << QVariant(QString()) << QVariant("t0");
    }

    void settersEmitOnlyOnChange()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, current);
        QFETCH(QVariant, other);

        Fixture f;
        // layoutChanged is taken as the sign that the rows were filtered again. The spy and the
        // ids are set up before the helper changes anything.
        QSignalSpy refiltered(f.vm.sortedTransactionsModel(), &QAbstractItemModel::layoutChanged);
        const Ids before = f.shownIds();
        verifyNotifiesOnlyOnChange(&f.vm, property.constData(), current, other);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        // Only the real change filters the rows again.
        QCOMPARE(refiltered.count(), 1);
        // Each "other" value is chosen to change the shown ids; "t0", for example, drops t30 and
        // tdenied.
        QVERIFY(f.shownIds() != before);
    }
};

QTEST_GUILESS_MAIN(TestTransactionsViewModel)
#include "tst_transactionsviewmodel.moc"
