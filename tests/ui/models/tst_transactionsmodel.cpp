/*
 * Exercises the transactions list model through its roles, its signals and the list it is given.
 * Records are built by a fixture helper, loaded as a shared list with setModelData, then added,
 * replaced or deleted by transaction id. Signal spies check that views are told exactly which rows
 * changed, and in most tests a model tester watches the same calls for broken item model rules.
 */
#include "fixtures/ui/uirecords.h"
#include "models/transactionsmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using vlywallet::Data::Transaction;
using vlywallet::Models::TransactionsModel;
using namespace vlywallet::testing;
using Status = Transaction::Status;

namespace {

// One fixed moment keeps expected datetimes independent of when the test runs.
const QDateTime someTime = QDateTime::fromSecsSinceEpoch(1700000000, Qt::LocalTime);

} // namespace

class TestTransactionsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roleNames()
    {
        TransactionsModel model;
        // The numbers are written out instead of the enum names, so inserting or reordering a role
        // fails here. The other tests read data by these same numbers.
        const QHash<int, QByteArray> expected {{257, "index"}, {258, "status"},        {259, "amount"},
                                               {260, "fee"},   {261, "transactionId"}, {262, "from"},
                                               {263, "to"},    {264, "datetime"}};
        QCOMPARE(model.roleNames(), expected);
    }

    void dataReadsEveryRole()
    {
        TransactionsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto rows = QSharedPointer<QList<Transaction>>::create();
        rows->append(makeTransaction(QStringLiteral("aa"), Status::Confirmed, someTime, 0.5));
        Transaction assets = makeTransaction(QStringLiteral("bb"), Status::Pending, someTime);
        assets.amount = QStringLiteral("A : 5,B : 12");
        rows->append(assets);
        // A default record stands for a row with nothing filled in; it becomes row 2.
        rows->append(Transaction());
        model.setModelData(rows);

        const QModelIndex first = model.index(0);
        QCOMPARE(first.data(257), QVariant(0));
        QCOMPARE(first.data(258), QVariant(0));
        QCOMPARE(first.data(259).userType(), int(QMetaType::Double));
        QCOMPARE(first.data(259).toDouble(), 0.5);
        QCOMPARE(first.data(260).toDouble(), 0.0);
        QCOMPARE(first.data(261).toString(), QStringLiteral("aa"));
        QCOMPARE(first.data(262).toString(), QStringLiteral("from-aa"));
        QCOMPARE(first.data(263).toString(), QStringLiteral("to-aa"));
        QCOMPARE(first.data(264).toDateTime(), someTime);

        // Status is exposed as a plain integer: 0 for Confirmed in row 0, 1 for Pending here.
        QCOMPARE(model.index(1).data(258), QVariant(1));
        QCOMPARE(model.index(1).data(259), QVariant(QStringLiteral("A : 5,B : 12")));
        // A default row: status reads -1, the amount stays an empty variant.
        QCOMPARE(model.index(2).data(258), QVariant(-1));
        QVERIFY(!model.index(2).data(259).isValid());

        // Valid roles run from 257 to 264, so 256 and 265 probe just outside each end.
        QVERIFY(!first.data(256).isValid());
        QVERIFY(!first.data(265).isValid());
        // Three rows are loaded, so row 3 is the first that does not exist.
        QVERIFY(!model.data(model.index(3), 261).isValid());
        QVERIFY(!model.data(QModelIndex(), 261).isValid());
    }

    void addModelDataInsertsNewRowsFirst()
    {
        TransactionsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.addModelData(makeTransaction(QStringLiteral("aa"), Status::Pending, someTime));
        model.addModelData(makeTransaction(QStringLiteral("bb"), Status::Pending, someTime));
        // Ids are compared with case: AA does not match the existing aa, so it becomes a third row
        // and not an update. The rows grow from aa to bb, aa and then to AA, bb, aa.
        model.addModelData(makeTransaction(QStringLiteral("AA"), Status::Pending, someTime));
        QCOMPARE(texts(&model, TransactionsModel::TransactionIdRole), QStringList({"AA", "bb", "aa"}));
        QCOMPARE(inserted.count(), 3);
        // Argument 1 of rowsInserted is the first new row, so the third insertion was announced at
        // the top.
        QCOMPARE(inserted.at(2).at(1).toInt(), 0);
    }

    // Each case gives the starting rows, the ids to delete, the ids that should be left and the
    // row numbers announced on the way.
    void deleteModelDataRemovesTheNamedRows_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QList<int>>("removedAt"); // row numbers as announced, in order
        QTest::newRow("one in the middle")
            << QStringList {"a", "b", "c"} << QStringList {"b"} << QStringList {"a", "c"} << QList<int> {1};
        // The announced rows show that the list is walked from the top, not in the order of the
        // ids. Removing b at row 1 moves c up to row 1, where it is removed next, giving 1, 1.
        // Following the ids c, b would give 2, 1.
        QTest::newRow("neighbours") << QStringList {"a", "b", "c", "d"} << QStringList {"c", "b"}
                                    << QStringList {"a", "d"} << QList<int> {1, 1};
        // The same shift empties the list: a goes from row 0, then b has become row 0.
        QTest::newRow("every row") << QStringList {"a", "b"} << QStringList {"b", "a"} << QStringList {}
                                   << QList<int> {0, 0};
        QTest::newRow("case counts") << QStringList {"ab", "AB"} << QStringList {"AB"} << QStringList {"ab"}
                                     << QList<int> {1};
        // An unknown id, like an empty id list, must leave the rows alone and send no removal
        // signal.
        QTest::newRow("unknown id") << QStringList {"a"} << QStringList {"z"} << QStringList {"a"}
                                    << QList<int> {};
        QTest::newRow("no ids") << QStringList {"a"} << QStringList {} << QStringList {"a"} << QList<int> {};
    }

    void deleteModelDataRemovesTheNamedRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, left);
        QFETCH(QList<int>, removedAt);
        TransactionsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto list = QSharedPointer<QList<Transaction>>::create();
        for (const QString &id : rows)
            list->append(makeTransaction(id, Status::Confirmed, someTime));
        model.setModelData(list);
        // The spy is created after loading, so it records only what deleteModelData announces.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        model.deleteModelData(ids);

        QCOMPARE(texts(&model, TransactionsModel::TransactionIdRole), left);
        QList<int> announced;
        for (const QList<QVariant> &signal : removed) {
            // First and last row must be equal: each signal covers exactly one row, even when
            // neighbours are deleted.
            QCOMPARE(signal.at(1).toInt(), signal.at(2).toInt());
            announced << signal.at(1).toInt();
        }
        QCOMPARE(announced, removedAt);
    }

    // Adding a record whose id is already present overwrites that row in place. The row count
    // stays the same, nothing is inserted, and a single dataChanged names the row.
    void addModelDataReplacesEveryFieldOfTheSameId()
    {
        TransactionsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto rows = QSharedPointer<QList<Transaction>>::create();
        // Both rows start with the epoch as their datetime, so the later check against someTime
        // can pass only if the field was really replaced.
        rows->append(
            makeTransaction(QStringLiteral("aa"), Status::Pending, QDateTime::fromSecsSinceEpoch(0)));
        rows->append(
            makeTransaction(QStringLiteral("bb"), Status::Pending, QDateTime::fromSecsSinceEpoch(0)));
        model.setModelData(rows);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Apart from the id, every field set here differs from what row bb holds, so a field that
        // was not copied shows up in the checks below.
        Transaction confirmed;
        confirmed.status = Status::Confirmed;
        confirmed.amount = QStringLiteral("X : 1");
        confirmed.fee = 0.25;
        confirmed.transactionId = QStringLiteral("bb");
        confirmed.from = QStringLiteral("sender");
        confirmed.to = QStringLiteral("receiver");
        confirmed.datetime = someTime;
        model.addModelData(confirmed);

        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.count(), 1);
        // Arguments 0 and 1 are the top left and bottom right index. Both are row 1, so row aa is
        // not reported as changed.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(1));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1));
        // The vectors are compared by order as well as content, so the order in which the model
        // lists the roles matters here.
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>({258, 264, 262}));
        const QModelIndex row = model.index(1);
        QCOMPARE(row.data(258), QVariant(0));
        QCOMPARE(row.data(259), QVariant(QStringLiteral("X : 1")));
        QCOMPARE(row.data(260).toDouble(), 0.25);
        QCOMPARE(row.data(262).toString(), QStringLiteral("sender"));
        QCOMPARE(row.data(263).toString(), QStringLiteral("receiver"));
        QCOMPARE(row.data(264).toDateTime(), someTime);
        // The caller's own list shows the new receiver. The model works on the shared list it was
        // given and not on a copy, so whoever else holds the pointer sees its edits.
        QCOMPARE(rows->at(1).to, QStringLiteral("receiver"));
    }

    void nullListShowsNothing()
    {
        TransactionsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setModelData(QSharedPointer<QList<Transaction>>::create(
            QList<Transaction> {makeTransaction(QStringLiteral("aa"), Status::Pending, someTime)}));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // The empty braces make a null shared pointer, not an empty list. The model must drop its
        // old row, announce one reset and report no rows.
        model.setModelData({});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 0);
        // Adding must still work after a null list, so addModelData cannot count on the caller
        // having supplied a list to insert into.
        model.addModelData(makeTransaction(QStringLiteral("bb"), Status::Pending, someTime));
        QCOMPARE(model.rowCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTransactionsModel)
#include "tst_transactionsmodel.moc"
