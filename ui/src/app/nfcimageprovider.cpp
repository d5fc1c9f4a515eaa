#include "app/nfcimageprovider.h"

#include "core/database/vlywalletdatabase.h"

namespace vlywallet {

NfcImageProvider::NfcImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

NfcImageProvider::~NfcImageProvider() = default;

QImage NfcImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Decoded at the size the screen shows, not at the size stored: a card list of full-size
    // pictures would hold hundreds of megabytes.
    QImage picture;
    if (!core::database::VlyWalletDatabase::GetAssetImageByName(id, picture, requestedSize))
        picture = QImage();
    if (size != nullptr)
        *size = picture.size();
    return picture;
}

} // namespace vlywallet
