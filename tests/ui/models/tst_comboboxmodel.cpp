/*
 * Fills a list model with number and text pairs, reads them back through the role numbers and
 * through valueAt, then replaces them. The tester stays attached throughout, so a reset or index
 * that breaks the item model rules fails the test as well.
 */
#include "models/comboboxmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using vlywallet::Models::ComboboxModel;

class TestComboboxModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheChoices()
    {
        ComboboxModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray> {{257, "index"}, {258, "value"}, {259, "text"}}));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setModelData({{-1, QStringLiteral("All")}, {90, QStringLiteral("Last 90 days")}});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 2);

        QCOMPARE(model.index(0).data(258), QVariant(-1));
        QCOMPARE(model.index(0).data(259), QVariant(QStringLiteral("All")));
        QCOMPARE(model.index(1).data(257), QVariant(1));
        QCOMPARE(model.index(1).data(258), QVariant(90));
        // The optional keeps a stored -1 apart from no row at all: row 0 yields -1, rows 2 and -1
        // yield an empty optional.
        QCOMPARE(model.valueAt(0), std::optional<qint8>(-1));
        QCOMPARE(model.valueAt(2), std::optional<qint8>());
        QCOMPARE(model.valueAt(-1), std::optional<qint8>());

        QVERIFY(!model.index(0).data(260).isValid());
        QVERIFY(!model.data(model.index(2), 259).isValid());
        QVERIFY(!model.data(QModelIndex(), 259).isValid());

        // The new list replaces the old one in a single reset and is not appended to it, so one
        // row remains.
        model.setModelData({{7, QStringLiteral("Last week")}});
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0).data(259), QVariant(QStringLiteral("Last week")));
    }
};

QTEST_GUILESS_MAIN(TestComboboxModel)
#include "tst_comboboxmodel.moc"
