/*
 * Reads a host setting and falls back unless QUrl, given the text as an authority, hands the same
 * text back.
 */
#include "hostsetting.h"

#include "common/log/log.h"
#include "settingsfile.h"

#include <QUrl>

namespace vlywallet::config {

bool HostSetting::IsHostAndPort(const QString &text)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(text, QUrl::StrictMode);
    // Anything QUrl would move out of the authority (a path, a query) makes the two differ.
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty()
        && url.authority().compare(text, Qt::CaseInsensitive) == 0;
}

QString HostSetting::Read(const char *key, const char *fallback)
{
    const std::unique_ptr<QSettings> settings = SettingsFile::Open();
    if (!settings || settings->status() != QSettings::NoError)
        return QString::fromLatin1(fallback);
    const QString host = settings->value(QLatin1String(key)).toString().trimmed();
    // A missing key also reads as empty, so it takes the fallback without a warning.
    if (host.isEmpty())
        return QString::fromLatin1(fallback);
    if (!IsHostAndPort(host)) {
        LOGW << "Setting " << key << " is not a host with an optional port, using " << fallback;
        return QString::fromLatin1(fallback);
    }
    return host;
}

} // namespace vlywallet::config
