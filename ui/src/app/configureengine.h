#pragma once

class QQmlApplicationEngine;

namespace vlywallet {

/// Draws with Qt Quick's software renderer unless QT_QUICK_BACKEND names another: the screens are
/// flat 2D, and the wallet then starts without OpenGL (virtual machines, remote sessions) and
/// with far less memory. Call before any window exists.
void SelectSceneGraphBackend();

/// Selects the control style "VlyStyle" (fallback "Default"); call before any engine exists.
void SelectControlStyle();

/// Gives the engine the import paths of the style, the interface and the fonts, and both image
/// providers: the card pictures ("nfc_image_provider") and QR codes ("QZXing").
void ConfigureEngine(QQmlApplicationEngine &engine);

} // namespace vlywallet
