/*
 * Serves QML image requests by querying the cache database on each call; the size arguments are
 * ignored, and a failed lookup or null picture gives a null image.
 */
#include "app/nfcimageprovider.h"

#include "core/database/vlywalletdatabase.h"

namespace vlywallet {

NfcImageProvider::NfcImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

NfcImageProvider::~NfcImageProvider() = default;

QImage NfcImageProvider::requestImage(const QString &id, QSize *, const QSize &)
{
    QImage picture;
    if (core::database::VlyWalletDatabase::GetAssetImageByName(id, picture) && !picture.isNull()) {
        return picture;
    }
    return QImage();
}

} // namespace vlywallet
