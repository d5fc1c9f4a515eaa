// The application palette: the 22 brushes of the dark look over the platform's palette.

#include "app/apppalette.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

// Setting the palette changes the state of the whole application, so it happens once and the tests
// only read the result.
class TestAppPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before the tests. The platform's palette must be saved first, because the next
        // call replaces it and nothing could be compared with it afterwards.
        m_platform = QGuiApplication::palette();
        vlywallet::SetAppPalette();
    }

    void setsEachBrushSolid_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("argb");
        // Group and role travel as int and are cast back to their enums in the test.
        const auto row
            = [](const char *name, QPalette::ColorGroup group, QPalette::ColorRole role, const char *argb) {
                  QTest::newRow(name) << int(group) << int(role) << QString::fromLatin1(argb);
              };
        row("window", QPalette::Active, QPalette::Window, "#ff240e35");
        row("window text", QPalette::Active, QPalette::WindowText, "#ffffffff");
        row("base", QPalette::Active, QPalette::Base, "#ff453353");
        row("alternate base", QPalette::Active, QPalette::AlternateBase, "#ff453353");
        row("tool tip base", QPalette::Active, QPalette::ToolTipBase, "#ffffffff");
        row("tool tip text", QPalette::Active, QPalette::ToolTipText, "#ff240e35");
        row("text", QPalette::Active, QPalette::Text, "#ff92879a");
        row("placeholder", QPalette::Active, QPalette::PlaceholderText, "#ff92879a");
        row("bright text", QPalette::Active, QPalette::BrightText, "#ffffffff");
        row("button", QPalette::Active, QPalette::Button, "#fffd5f00");
        row("button text", QPalette::Active, QPalette::ButtonText, "#ffffffff");
        row("disabled button", QPalette::Disabled, QPalette::Button, "#ff92879a");
        // The colour text is #AARRGGBB: the leading 80 is hexadecimal for alpha 128, about half
        // transparent white.
        row("disabled button text, alpha 128", QPalette::Disabled, QPalette::ButtonText, "#80ffffff");
        row("light", QPalette::Active, QPalette::Light, "#ffffffff");
        row("midlight", QPalette::Active, QPalette::Midlight, "#ffd9d9d9");
        row("mid", QPalette::Active, QPalette::Mid, "#ff92879a");
        row("dark", QPalette::Active, QPalette::Dark, "#ff240e35");
        row("shadow", QPalette::Active, QPalette::Shadow, "#ff000000");
        row("highlight", QPalette::Active, QPalette::Highlight, "#ff01ffa4");
        row("highlighted text", QPalette::Active, QPalette::HighlightedText, "#ffffffff");
        row("link", QPalette::Active, QPalette::Link, "#fffd5f00");
        row("visited link", QPalette::Active, QPalette::LinkVisited, "#fffd5f00");
    }
    void setsEachBrushSolid()
    {
        QFETCH(int, group);
        QFETCH(int, role);
        QFETCH(QString, argb);
        const QBrush brush
            = QGuiApplication::palette().brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
        // The style is checked apart from the colour, since a brush can carry the right colour and
        // still paint a pattern or nothing.
        QCOMPARE(brush.style(), Qt::SolidPattern);
        // QColor::name writes lower-case digits, so the expected column must use them too.
        QCOMPARE(brush.color().name(QColor::HexArgb), argb);
    }

    // Only two Disabled entries are the wallet's; the rest of that group stays the platform's.
    void leavesOtherDisabledRolesAlone()
    {
        const QPalette palette = QGuiApplication::palette();
        // These four roles are set for the Active group, so a colour applied to all groups at once
        // would show up here as a difference from the platform.
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::Base, QPalette::Highlight}) {
            QCOMPARE(palette.color(QPalette::Disabled, role), m_platform.color(QPalette::Disabled, role));
        }
        // Guards against one button colour for both states: #92879a when disabled, #fd5f00 when
        // active.
        QVERIFY(palette.color(QPalette::Disabled, QPalette::Button)
                != palette.color(QPalette::Active, QPalette::Button));
    }

private:
    // A copy by value, which keeps the old colours after the application palette changes.
    QPalette m_platform;
};

// The palette belongs to QGuiApplication, so a plain QCoreApplication would not do.
QTEST_MAIN(TestAppPalette)
#include "tst_apppalette.moc"
