/*
 * Builds store page addresses from a host read anew from config.ini in the working directory on
 * each call; an unreadable file, an empty value or a malformed host falls back to the default.
 */
#include "storesettings.h"

#include "common/log/log.h"

#include <QSettings>

namespace vlywallet::core::database {

namespace {

// A host with an optional port, and nothing else: no scheme, user, path, query or fragment.
bool isPlainHost(const QString &text)
{
    // Refused before parsing, because QUrl would accept "shop.example/x" as a valid address with a
    // path.
    if (text.isEmpty() || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('@'))
        || text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('#')))
        return false;
    // The scheme makes QUrl read the text as host and port: "shop.example:8080" passes,
    // "shop.example:abc" does not.
    const QUrl url(QStringLiteral("https://") + text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

} // namespace

QString StoreSettings::StoreHost()
{
    QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return QString::fromLatin1(kDefaultHost);
    const QString host = settings.value(QLatin1String(kHostKey)).toString().trimmed();
    if (host.isEmpty())
        return QString::fromLatin1(kDefaultHost);
    if (!isPlainHost(host)) {
        LOGW << "Setting " << kHostKey << " is not a host name, using " << kDefaultHost;
        return QString::fromLatin1(kDefaultHost);
    }
    return host;
}

QUrl StoreSettings::CardStoreUrl(qint64 cardId)
{
    QUrl url(QStringLiteral("https://") + StoreHost());
    url.setPath(QStringLiteral("/market/player/%1/info").arg(QString::number(cardId, 10)));
    return url;
}

} // namespace vlywallet::core::database
