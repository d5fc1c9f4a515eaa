#pragma once

#include <QObject>
#include <QQuickImageProvider>

namespace vlywallet {

/// "image://nfc_image_provider/<asset name>": the card picture the cache holds for the asset,
/// decoded fitted inside the requested size (never enlarged; the stored size when none is
/// asked), and that size reported; a null image when there is none or it is beyond the picture
/// limits. Keeps nothing itself.
class NfcImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    NfcImageProvider();
    ~NfcImageProvider() override;

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace vlywallet
