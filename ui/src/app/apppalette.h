#pragma once

namespace vlywallet {

/// Gives the application its dark palette: 22 solid brushes over the platform's palette.
/// Needs the QGuiApplication.
void SetAppPalette();

} // namespace vlywallet
