#include "vlywalletconfigurator.h"

#include "common/datafolder.h"
#include "common/log/log.h"
#include "settingsfile.h"

#include <QVariant>

namespace vlywallet::config {

namespace {

QString ReadText(const QSettings *settings, const QString &key, const QString &fallback)
{
    return settings != nullptr ? settings->value(key, fallback).toString() : fallback;
}

/// The server URL of `key`. Only host and port are used, and a URL without a port in 1 to
/// 65535 would connect to a port nobody chose (a missing one reads as 65535): it gets the
/// default port instead, and the log says so.
QUrl ReadUrl(const QSettings *settings, const QString &key, const QString &fallback)
{
    const QString text = ReadText(settings, key, fallback);
    const QUrl url(text, QUrl::TolerantMode);
    if (url.port() >= 1 && url.port() <= 65535)
        return url;
    LOGW << "Setting " << key << "=\"" << text << "\" has no port from 1 to 65535; using port "
         << VlywalletConfigurator::kDefaultServerPort;
    // A port out of range leaves the URL invalid, though its host is still known.
    QUrl usable;
    usable.setScheme(url.scheme());
    usable.setHost(url.host());
    usable.setPort(VlywalletConfigurator::kDefaultServerPort);
    return usable;
}

} // namespace

bool VlywalletConfigurator::GetServiceConfig(QStringView serviceName,
                                             core::api::ElectrumServiceConfig &config)
{
    const std::unique_ptr<QSettings> settings = SettingsFile::Open();
    if (settings) {
        settings->sync();
        if (settings->status() != QSettings::NoError)
            return false;
    }
    if (serviceName != QLatin1String("Electrum"))
        return true;

    const QString hostAndPort
        = QLatin1String(kDefaultServerHost) + QLatin1Char(':') + QString::number(kDefaultServerPort);
    config.secure
        = ReadUrl(settings.get(), QStringLiteral("Electrum/Secure"), QLatin1String("https://") + hostAndPort);
    config.unsecure = ReadUrl(settings.get(), QStringLiteral("Electrum/Unsecure"),
                              QLatin1String("http://") + hostAndPort);
    // Qt's text-to-bool: false for "", "0" and "false" in any case, true for anything else.
    config.useSecure
        = QVariant(ReadText(settings.get(), QStringLiteral("Electrum/UseSecure"), QString())).toBool();
    return true;
}

bool VlywalletConfigurator::GetDatabaseName(QString &name)
{
    const std::unique_ptr<QSettings> settings = SettingsFile::Open();
    if (settings && settings->status() != QSettings::NoError)
        return false;
    name = ReadText(settings.get(), QStringLiteral("Database/Name"),
                    QLatin1String(DataFolder::kCacheFileName));
    return true;
}

} // namespace vlywallet::config
