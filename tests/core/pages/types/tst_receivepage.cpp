/*
 * Checks that the receive page reads its address from the process-wide KeyGenerator when init()
 * runs, and that copying replaces the clipboard text. Each address check therefore holds a key
 * first and then calls init().
 */
#include "core/pages/types/receivepage.h"
#include "fixtures/pages/walletpagetestsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace pagetest;
using vlywallet::KeyGenerator;
using vlywallet::ReceivePage;

class TestReceivePage : public WalletPageTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpHome()); }

    void showsNullUntilInitThenTheAddress()
    {
        ReceivePage page(this);
        QCOMPARE(page.publicKey(), QStringLiteral("NULL"));
        QVERIFY(holdKey(kKey7fHex));
        QSignalSpy changed(&page, &ReceivePage::publicKeyChanged);

        page.init();

        QCOMPARE(changed.count(), 1);
        QCOMPARE(page.publicKey().size(), 38);
        QVERIFY(page.publicKey().startsWith(QLatin1Char('f')));
        QCOMPARE(page.publicKey(), QString::fromStdString(KeyGenerator::Instance().GetAddress()));
        // Another key has another address.
        QVERIFY(holdKey(kKey80Hex));
        // The page still shows the first key's address here, although another key is held; only
        // the next init() picks up the change.
        const QString first = page.publicKey();
        page.init();
        QVERIFY(page.publicKey() != first);
    }

    void copyToClipboardReplacesItsText()
    {
        ReceivePage page(this);
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        QVERIFY(page.copyToClipboard(QStringLiteral("fAddressText")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fAddressText"));
    }
};

// The clipboard belongs to QGuiApplication, so a main without a GUI would not do.
QTEST_MAIN(TestReceivePage)
#include "tst_receivepage.moc"
