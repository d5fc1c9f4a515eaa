#include "storesettings.h"

#include "config/hostsetting.h"

namespace vlywallet::core::database {

QString StoreSettings::StoreHost()
{
    return config::HostSetting::Read(kHostKey, kDefaultHost);
}

QUrl StoreSettings::CardStoreUrl(qint64 cardId)
{
    QUrl url(QStringLiteral("https://") + StoreHost());
    url.setPath(QStringLiteral("/market/player/%1/info").arg(QString::number(cardId, 10)));
    return url;
}

} // namespace vlywallet::core::database
