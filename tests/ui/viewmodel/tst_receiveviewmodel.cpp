/*
 * Checks that a new view model shows the text NULL as its wallet id, then passes the property to
 * the shared helper with that start value and a new one.
 */
#include "fixtures/ui/propertychecks.h"
#include "viewmodel/receiveviewmodel.h"

#include <QTest>

using vlywallet::ViewModel::ReceiveViewModel;
using namespace vlywallet::testing;

class TestReceiveViewModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsNullUntilSet()
    {
        ReceiveViewModel vm;
        QCOMPARE(vm.walletId(), QStringLiteral("NULL"));
        verifyNotifiesOnlyOnChange(&vm, "walletId", QStringLiteral("NULL"),
                                   QStringLiteral("1BvBMSEYstWetqTFn5Au4m4GFg7xJaNVN2"));
    }
};

QTEST_GUILESS_MAIN(TestReceiveViewModel)
#include "tst_receiveviewmodel.moc"
