/*
 * Runs small inline QML documents against the real view models, which are put into the engine's
 * root context by name. Creating the root object evaluates its bindings and runs
 * Component.onCompleted, so by the time create() returns the reads and writes are done. The C++
 * side then compares the root object's properties and the view models' own state. The second test
 * passes JavaScript values of different kinds to amountText() and checks the text that comes back.
 */
#include "fixtures/ui/uirecords.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/assetsviewmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/statusviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <memory>

using namespace vlywallet;
using namespace vlywallet::testing;

// The screens reach the view models only through QML; these checks read and write the
// properties the way a binding does.
class TestViewModelBindings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void propertiesWorkFromQml()
    {
        auto transactions = QSharedPointer<Models::TransactionsModel>::create();
        // No today provider is set in this test, so the rows take the present time to fall within
        // the default period.
        const QDateTime now = QDateTime::currentDateTime();
        transactions->addModelData(
            makeTransaction(QStringLiteral("aa"), Data::Transaction::Status::Pending, now));
        transactions->addModelData(
            makeTransaction(QStringLiteral("bb"), Data::Transaction::Status::Confirmed, now));
        auto assets = QSharedPointer<Models::AssetsModel>::create();
        assets->setModelData(sharedAssets({"card"}));
        ViewModel::TransactionsViewModel transactionsVm(nullptr, transactions);
        ViewModel::AssetsViewModel assetsVm(nullptr, assets);
        ViewModel::SendViewModel sendVm(nullptr, assets);
        ViewModel::StatusViewModel statusVm;

        // The context does not own the objects it is given. The engine is declared after the view
        // models and so destroyed before them, which keeps its bindings from outliving what they
        // read.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("transactionsVm"), &transactionsVm);
        engine.rootContext()->setContextProperty(QStringLiteral("assetsVm"), &assetsVm);
        engine.rootContext()->setContextProperty(QStringLiteral("sendVm"), &sendVm);
        engine.rootContext()->setContextProperty(QStringLiteral("statusVm"), &statusVm);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property int periodIndex: transactionsVm.filterPeriodIndex
                property int shown: transactionsVm.sortedTransactionsModel.rowCount()
                property int statusChoices: transactionsVm.filterStatusModel.rowCount()
                property int periodChoices: transactionsVm.filterPeriodModel.rowCount()
                property int assetRows: assetsVm.sortedAssetsModel.rowCount()
                property bool hasSelection: sendVm.hasSelectedAssets
                property int selectionRows: sendVm.assetsSelectionModel.rowCount()
                property var selected
                property double block: statusVm.currentBlock
                Component.onCompleted: {
                    transactionsVm.filterStatusIndex = 2
                    transactionsVm.filterText = "A"
                    var model = sendVm.assetsSelectionModel
                    model.setData(model.index(0, 0), 3, 1256)
                    selected = sendVm.selectedAssets()
                    statusVm.currentBlock = 4000000000
                    statusVm.balance = 1.5
                }
            }
        )",
                          QUrl());
        // create() returns null when the QML does not compile or a name is missing from it; the
        // error string then says why. The root is released before the component and the engine.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));

        QCOMPARE(root->property("periodIndex").toInt(), 4);
        QCOMPARE(root->property("statusChoices").toInt(), 4);
        QCOMPARE(root->property("periodChoices").toInt(), 5);
        QCOMPARE(root->property("assetRows").toInt(), 1);
        QCOMPARE(root->property("selectionRows").toInt(), 1);
        QCOMPARE(transactionsVm.filterStatusIndex(), quint8(2));
        QCOMPARE(transactionsVm.filterText(), QStringLiteral("A"));
        // Status row 2 is Pending and "A" matches without regard to case, so only "aa" is left.
        // The model is asked directly because the "shown" binding calls rowCount(), which does not
        // tell it of later changes.
        QCOMPARE(transactionsVm.sortedTransactionsModel()->rowCount(), 1);
        // The binding is first evaluated before onCompleted writes 3 for the card, so it depends
        // on the property's change signal to hold the value after that write.
        QVERIFY(root->property("hasSelection").toBool());
        QCOMPARE(root->property("selected").toMap(), (QVariantMap {{"card", 3u}}));
        QCOMPARE(statusVm.currentBlock(), quint64(4000000000ULL));
        // 4000000000 is above 2147483647, the largest QML int, so the property is a double, which
        // holds the number exactly. This is again a binding that must follow a later write.
        QCOMPARE(root->property("block").toDouble(), 4000000000.0);
        QCOMPARE(statusVm.balance(), 1.5);
    }

    // What a screen passes: a JS number (held as an int when whole), a text, or nothing.
    void amountTextFromQml_data()
    {
        // The expression is pasted into the QML as source code, so a text value carries its own
        // quotes, as in the "assets moved" row.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("one unit") << "0.00000001"
                                  << "0.00000001";
        QTest::newRow("twelve and a half") << "12.5"
                                           << "12.5";
        // In doubles the sum is 0.30000000000000004; the text must round that noise away and still
        // keep the eighth decimal in the rows with one unit.
        QTest::newRow("0.1 + 0.2") << "0.1 + 0.2"
                                   << "0.3";
        QTest::newRow("one unit under the supply") << "20999999.99999999"
                                                   << "20999999.99999999";
        QTest::newRow("supply") << "21000000"
                                << "21000000";
        QTest::newRow("one unit over 10000") << "10000.00000001"
                                             << "10000.00000001";
        QTest::newRow("negative") << "-0.5"
                                  << "-0.5";
        QTest::newRow("assets moved") << "'A : 5,B : 12'"
                                      << "A : 5,B : 12";
        // Undefined and null mean that there is nothing to show and give an empty text, unlike NaN
        // and infinity, which are numbers without a usable value.
        QTest::newRow("undefined") << "undefined"
                                   << "";
        QTest::newRow("null") << "null"
                              << "";
        QTest::newRow("NaN") << "NaN"
                             << "invalid amount";
        QTest::newRow("infinity") << "Infinity"
                                  << "invalid amount";
        QTest::newRow("beyond 64 bits") << "1e300"
                                        << "invalid amount";
    }

    void amountTextFromQml()
    {
        QFETCH(QString, expression);
        QFETCH(QString, text);
        ViewModel::StatusViewModel statusVm;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("statusVm"), &statusVm);
        QQmlComponent component(&engine);
        // Each row compiles its own document; the "zero" row, for example, becomes
        // statusVm.amountText(0).
        component.setData(
            QStringLiteral("import QtQml 2.15\nQtObject { property string shown: statusVm.amountText(%1) }")
                .arg(expression)
                .toUtf8(),
            QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("shown").toString(), text);
    }
};

QTEST_GUILESS_MAIN(TestViewModelBindings)
#include "tst_viewmodelbindings.moc"
