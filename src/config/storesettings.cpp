/*
 * Builds store links on the configured host, which is looked up again for each link.
 */
#include "storesettings.h"

#include "hostsetting.h"

namespace vlywallet::config {

QString StoreSettings::StoreHost()
{
    return HostSetting::Read(kHostKey, kDefaultHost);
}

QUrl StoreSettings::CardStoreUrl(qint64 cardId)
{
    QUrl url(QStringLiteral("https://") + StoreHost());
    // Card 42 gives "/market/player/42/info".
    url.setPath(QStringLiteral("/market/player/%1/info").arg(QString::number(cardId, 10)));
    return url;
}

} // namespace vlywallet::config
