/*
 * Lays a fixed table of colours over the platform's palette and installs the result for the whole
 * application. Each entry names one colour group and one role, and the function turns it into a
 * solid brush.
 */
#include "app/apppalette.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace vlywallet {

namespace {

struct PaletteEntry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    const char *color; // "#AARRGGBB" carries its alpha first
};

// An entry touches only its own group and role: Button is listed once for Active and once for
// Disabled, and pairs that are not listed keep the platform's brush. In "#80FFFFFF" the alpha is
// 0x80, 128 of 255, so disabled button text is white at about half strength.
constexpr PaletteEntry kPalette[] = {
    {QPalette::Active, QPalette::Window, "#240E35"},
    {QPalette::Active, QPalette::WindowText, "#FFFFFF"},
    {QPalette::Active, QPalette::Base, "#453353"},
    {QPalette::Active, QPalette::AlternateBase, "#453353"},
    {QPalette::Active, QPalette::ToolTipBase, "#FFFFFF"},
    {QPalette::Active, QPalette::ToolTipText, "#240E35"},
    {QPalette::Active, QPalette::Text, "#92879A"},
    {QPalette::Active, QPalette::PlaceholderText, "#92879A"},
    {QPalette::Active, QPalette::BrightText, "#FFFFFF"},
    {QPalette::Active, QPalette::Button, "#FD5F00"},
    {QPalette::Active, QPalette::ButtonText, "#FFFFFF"},
    {QPalette::Disabled, QPalette::Button, "#92879A"},
    {QPalette::Disabled, QPalette::ButtonText, "#80FFFFFF"},
    {QPalette::Active, QPalette::Light, "#FFFFFF"},
    {QPalette::Active, QPalette::Midlight, "#D9D9D9"},
    {QPalette::Active, QPalette::Mid, "#92879A"},
    {QPalette::Active, QPalette::Dark, "#240E35"},
    {QPalette::Active, QPalette::Shadow, "#000000"},
    {QPalette::Active, QPalette::Highlight, "#01FFA4"},
    {QPalette::Active, QPalette::HighlightedText, "#FFFFFF"},
    {QPalette::Active, QPalette::Link, "#FD5F00"},
    {QPalette::Active, QPalette::LinkVisited, "#FD5F00"},
};

} // namespace

void SetAppPalette()
{
    // Works on a copy, so the application changes once, at setPalette(), and not for each entry.
    QPalette palette = QGuiApplication::palette();
    for (const PaletteEntry &entry : kPalette) {
        palette.setBrush(entry.group, entry.role,
                         QBrush(QColor(QLatin1String(entry.color)), Qt::SolidPattern));
    }
    QGuiApplication::setPalette(palette);
}

} // namespace vlywallet
