#include "cardapisettings.h"

#include "common/log/log.h"

#include <QSettings>

namespace vlywallet {

namespace {

/// Only a host and a port: no scheme, user, path, query or fragment.
bool IsHostAndPort(const QString &text)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty()
        && url.authority().compare(text, Qt::CaseInsensitive) == 0;
}

} // namespace

QString CardApiSettings::CardApiHost()
{
    const QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
    const QString fallback = QString::fromLatin1(kDefaultHost);
    if (settings.status() != QSettings::NoError)
        return fallback;
    const QString host = settings.value(QLatin1String(kHostKey)).toString().trimmed();
    if (host.isEmpty())
        return fallback;
    if (!IsHostAndPort(host)) {
        LOGW << "Setting " << kHostKey << " is not a host with an optional port, using " << kDefaultHost;
        return fallback;
    }
    return host;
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
    url.setPath(QStringLiteral("/api/theplayers/byAsset/") + QString::fromLatin1(segment), QUrl::TolerantMode);
    return url;
}

} // namespace vlywallet
