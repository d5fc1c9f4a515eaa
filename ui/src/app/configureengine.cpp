/*
 * Sets up Qt Quick in steps that depend on order: the renderer and the control style are
 * process-wide choices made first, then an engine receives its import paths and image providers.
 */
#include "app/configureengine.h"

#include "app/nfcimageprovider.h"
#include "app/qzxing.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace vlywallet {

void SelectSceneGraphBackend()
{
    // A variable that is set but empty counts as not set, so the software renderer is chosen then
    // too.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }
}

void SelectControlStyle()
{
    QQuickStyle::addStylePath(QStringLiteral("qrc:/style"));
    QQuickStyle::setStyle(QStringLiteral("VlyStyle"));
    QQuickStyle::setFallbackStyle(QStringLiteral("Default"));
}

void ConfigureEngine(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/style"));
    engine.addImportPath(QStringLiteral("qrc:/qml"));
    engine.addImportPath(QStringLiteral("qrc:/fonts"));
    // The engine takes ownership of the provider, so it is not deleted here.
    engine.addImageProvider(QStringLiteral("nfc_image_provider"), new NfcImageProvider);
    QZXing::registerQMLTypes();
    QZXing::registerQMLImageProvider(engine);
}

} // namespace vlywallet
