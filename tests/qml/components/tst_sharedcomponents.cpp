// The components several screens are built from (copy field, result popup, password field,
// page header), each made on its own in the program's engine over the welcome screen.

#include "fixtures/qml/walletui.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using vlywallet::test::WalletUi;
using State = WalletUi::ApplicationState;

namespace {

const QColor kGreen(QStringLiteral("#01FFA4"));
const QColor kRed(QStringLiteral("#E61826"));

} // namespace

// Each test brings up its own WalletUi and deletes its probe before the warnings check, so
// warnings raised while the component is torn down count too. A failed check returns from the test
// at once and skips both steps.
class TestSharedComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void copyTextFieldCopiesEverythingAndLeavesNoSelection();
    void successPopupBadgeAndOk_data();
    void successPopupBadgeAndOk();
    void passwordFieldHidesTextAndShowsItsMark();
    void pageHeaderDefaultTitleAndBack();
};

void TestSharedComponents::initTestCase()
{
    vlywallet::test::prepareInterfaceProcess();
}

void TestSharedComponents::copyTextFieldCopiesEverythingAndLeavesNoSelection()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    // Must stay free of quotes and backslashes, since it is pasted unescaped into the QML source
    // below.
    const QString text = QStringLiteral("VQ4aGz8oTo6jyBkvYbDSjkfm4sUNdVhzJZR2mT");
    QQuickItem *field = ui.makeProbe(QByteArrayLiteral("import Components 1.0\n"
                                                       "CopyTextField { width: 500; text: \"")
                                     + text.toLatin1() + QByteArrayLiteral("\" }\n"));
    QVERIFY(field != nullptr);
    QCOMPARE(field->property("readOnly").toBool(), true);
    // Known other text, so the comparison after the click cannot pass on what the clipboard held
    // before.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    // A part chosen before does not limit the copy.
    QVERIFY(QMetaObject::invokeMethod(field, "select", Q_ARG(int, 2), Q_ARG(int, 6)));

    QQuickItem *button = WalletUi::childOf(field, "copyButton");
    QVERIFY(button != nullptr && button->isVisible());
    QVERIFY(WalletUi::sourceOf(button->property("contentItem").value<QQuickItem *>())
                .endsWith(QLatin1String("icons/copy.svg")));
    ui.click(button);

    // The selection from 2 to 6 covers "4aGz"; a copy of the selection would leave those four
    // characters here instead of the whole text.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE(field->property("selectedText").toString(), QString());
    QCOMPARE(field->property("selectionStart").toInt(), field->property("selectionEnd").toInt());
    QCOMPARE(WalletUi::textOf(field), text);
    delete field;
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestSharedComponents::successPopupBadgeAndOk_data()
{
    // The column names and types must match the QFETCH calls in the test, which look the values up
    // by name.
    QTest::addColumn<bool>("success");
    QTest::addColumn<QColor>("badge");
    QTest::newRow("success") << true << kGreen;
    QTest::newRow("failure") << false << kRed;
}

void TestSharedComponents::successPopupBadgeAndOk()
{
    QFETCH(bool, success);
    QFETCH(QColor, badge);

    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    // A popup is not an item, so it cannot be the probe itself. The host item creates it on
    // request, with text and success given at creation, so both are set before it opens.
    QQuickItem *host = ui.makeProbe(QByteArrayLiteral(
        "import QtQuick 2.15\n"
        "import Popups 1.0\n"
        "Item {\n"
        "    id: host\n"
        "    property var popup: null\n"
        "    Component { id: popupComponent; SuccessPopup {} }\n"
        "    function show(ok, message) {\n"
        "        popup = popupComponent.createObject(host, { text: message, success: ok })\n"
        "        popup.open()\n"
        "    }\n"
        "}\n"));
    QVERIFY(host != nullptr);
    const QString message
        = QStringLiteral("Tx hash: 4f1c0ddc2e5a9b6a7e0c1f3d2b8a9c7e6f5d4c3b2a1908172635445362718090");
    // Parameters of a QML function without type annotations are QVariant to the meta-object
    // system; plain bool and QString arguments would not match the method.
    QVERIFY(QMetaObject::invokeMethod(host, "show", Q_ARG(QVariant, success), Q_ARG(QVariant, message)));
    QObject *popup = host->property("popup").value<QObject *>();
    QVERIFY(popup != nullptr);
    // True only when the enter transition has finished, so the sizes and positions below are read
    // at rest.
    QTRY_VERIFY(popup->property("opened").toBool());
    QCOMPARE(popup->property("modal").toBool(), true);
    QCOMPARE(popup->property("width").toReal(), 450.0);

    // The popup's contents are shown in the window's overlay, not below host, so a search below
    // host would not reach them.
    QQuickItem *badgeItem = ui.find(QStringLiteral("successPopupBadge"));
    QVERIFY(badgeItem != nullptr && badgeItem->isVisible());
    QCOMPARE(badgeItem->property("color").value<QColor>(), badge);
    QCOMPARE(badgeItem->width(), badgeItem->height());
    QCOMPARE(badgeItem->property("radius").toReal(), badgeItem->width() / 2);
    QQuickItem *check = badgeItem->childItems().value(0);
    QVERIFY(WalletUi::sourceOf(check).endsWith(QLatin1String("icons/check.svg")));
    QCOMPARE(WalletUi::textOf(ui.find(QStringLiteral("successPopupText"))), message);
    // The long hash wraps inside the popup instead of running past its edge.
    QQuickItem *text = ui.find(QStringLiteral("successPopupText"));
    QVERIFY(text->property("lineCount").toInt() > 1);
    // At most 402: the width of 450 less 24 on each side.
    QVERIFY(text->width() <= 450 - 2 * 24);

    // The popup is centred in the window.
    QQuickItem *popupItem = badgeItem->parentItem()->parentItem();
    // The badge has to sit exactly two levels below the popup's item; another layer in the QML
    // would make this measure the wrong item.
    QVERIFY(popupItem != nullptr);
    const QPointF centre = popupItem->mapToScene(QPointF(popupItem->width() / 2, popupItem->height() / 2));
    QVERIFY(qAbs(centre.x() - ui.window()->width() / 2.0) <= 1);
    QVERIFY(qAbs(centre.y() - ui.window()->height() / 2.0) <= 1);

    QQuickItem *ok = ui.find(QStringLiteral("successPopupOkButton"));
    QCOMPARE(WalletUi::textOf(ok), QStringLiteral("OK"));
    ui.click(ok);
    // Closing ends in two stages: opened drops when the exit transition starts, visible when it is
    // over. Both are awaited before host, the popup's parent, is deleted.
    QTRY_VERIFY(!popup->property("opened").toBool());
    QTRY_VERIFY(!popup->property("visible").toBool());
    delete host;
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestSharedComponents::passwordFieldHidesTextAndShowsItsMark()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QQuickItem *field = ui.makeProbe(QByteArrayLiteral("import Components 1.0\n"
                                                       "PasswordTextField { width: 400 }\n"));
    QVERIFY(field != nullptr);
    QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Enter your password"));
    const QString secret = QStringLiteral("open sesame");
    ui.typeText(field, secret);
    QCOMPARE(WalletUi::textOf(field), secret);
    const QString shown = field->property("displayText").toString();
    QCOMPARE(shown.size(), secret.size());
    QVERIFY(!shown.contains(QLatin1Char('o')));
    // The length check above ensures a first character; all eleven must equal it, so the displayed
    // text gives away nothing but the length.
    QCOMPARE(shown, QString(secret.size(), shown.at(0)));

    QQuickItem *mark = WalletUi::childOf(field, "passwordCheckImage");
    QVERIFY(mark != nullptr && mark->isVisible());
    QVERIFY(WalletUi::sourceOf(mark).endsWith(QLatin1String("icons/password_check.svg")));
    QCOMPARE(mark->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(mark->width(), 24.0);
    QCOMPARE(mark->height(), 24.0);
    const qreal padding = field->property("padding").toReal();
    const QPointF topLeft = mark->mapToItem(field, QPointF(0, 0));
    // The field is 400 wide and the mark 24, so the mark runs from 376 minus the padding to 400
    // minus the padding; text ends at 350 because of the right padding checked below.
    QCOMPARE(topLeft.x() + mark->width(), field->width() - padding);
    QCOMPARE(topLeft.y() + mark->height() / 2, field->height() / 2);
    // The typed text stops before the mark.
    QCOMPARE(field->property("rightPadding").toReal(), 50.0);
    delete field;
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestSharedComponents::pageHeaderDefaultTitleAndBack()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QQuickItem *header = ui.makeProbe(QByteArrayLiteral("import Views 1.0\n"
                                                        "PageHeader { width: 600 }\n"));
    QVERIFY(header != nullptr);
    QQuickItem *title = WalletUi::childOf(header, "pageTitle");
    QCOMPARE(WalletUi::textOf(title), QStringLiteral("Generic page name"));
    QQuickItem *back = WalletUi::childOf(header, "backButton");
    QVERIFY(back != nullptr);
    QCOMPARE(back->width(), 40.0);
    QCOMPARE(back->height(), 40.0);
    // The signal is declared in QML and has no C++ member to point to, hence the string form. The
    // spy has to exist before the click to count it.
    QSignalSpy backs(header, SIGNAL(back()));
    ui.click(back);
    QCOMPARE(backs.count(), 1);
    delete header;
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

// A plain GUI application, as the program runs.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSharedComponents test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedcomponents.moc"
