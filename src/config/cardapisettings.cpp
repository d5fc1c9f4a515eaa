#include "cardapisettings.h"

#include "hostsetting.h"

namespace vlywallet::config {

QString CardApiSettings::CardApiHost()
{
    return HostSetting::Read(kHostKey, kDefaultHost);
}

QUrl CardApiSettings::CardInfoUrl(const QString &host, const QString &assetName)
{
    // Sub-delimiters, ":" and "@" may stand in a path segment as they are.
    // "." and ".." would name this folder or the one above it, not a card.
    if (assetName == QLatin1String(".") || assetName == QLatin1String(".."))
        return QUrl();
    const QByteArray segment = QUrl::toPercentEncoding(assetName, QByteArrayLiteral("!$&'()*+,;=:@"));
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(host);
    url.setPath(QStringLiteral("/api/theplayers/byAsset/") + QString::fromLatin1(segment),
                QUrl::TolerantMode);
    return url;
}

} // namespace vlywallet::config
