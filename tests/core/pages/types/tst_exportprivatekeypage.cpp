/*
 * Checks that the export page shows a placeholder until init() reads the held key, and that its
 * copy method replaces the clipboard text. The shown text is decoded again to prove that it stands
 * for the held key.
 */
#include "core/pages/types/exportprivatekeypage.h"
#include "fixtures/pages/walletpagetestsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace pagetest;
using vlywallet::ExportPrivateKeyPage;
using vlywallet::KeyGenerator;

class TestExportPrivateKeyPage : public WalletPageTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpHome()); }

    void showsNullUntilInitThenTheKeysText()
    {
        // The page has a parent but lives on the stack. It is destroyed first and leaves its
        // parent's child list, so it is not deleted twice.
        ExportPrivateKeyPage page(this);
        QCOMPARE(page.privateKey(), QStringLiteral("NULL"));
        QVERIFY(holdKey(kKey80Hex));
        QSignalSpy changed(&page, &ExportPrivateKeyPage::privateKeyChanged);

        page.init();

        QCOMPARE(changed.count(), 1);
        QCOMPARE(page.privateKey().size(), 56);
        QVERIFY(page.privateKey().startsWith(QLatin1Char('V')));
        // The text names the held key.
        QCOMPARE(KeyGenerator::DecodePrivateKey(page.privateKey().toStdString()), kKey80Hex);
        // The private key may be shown on the page but must not reach the log.
        QVERIFY(!m_log->anyContains(page.privateKey()));
    }

    void copyToClipboardReplacesItsText()
    {
        ExportPrivateKeyPage page(this);
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        QVERIFY(page.copyToClipboard(QStringLiteral("copied text")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied text"));
        // A number is accepted too and is copied as its decimal text.
        QVERIFY(page.copyToClipboard(42));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    }
};

// The clipboard needs a GUI application object, which this main creates.
QTEST_MAIN(TestExportPrivateKeyPage)
#include "tst_exportprivatekeypage.moc"
