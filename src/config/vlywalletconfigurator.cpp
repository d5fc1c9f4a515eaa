/*
 * Answers configuration questions from the settings file, opening it afresh in each method so that
 * no state is kept between calls. A false result means the file could not be read or parsed, and
 * the caller's output is then untouched.
 */
#include "vlywalletconfigurator.h"

#include <QSettings>
#include <QVariant>

namespace vlywallet::config {

namespace {

const QString kSettingsFile = QStringLiteral("./config.ini");

// The fallback stands in only for an absent key; a key present with an empty value gives an empty
// URL.
QUrl ReadUrl(const QSettings &settings, const QString &key, const QString &fallback)
{
    return QUrl(settings.value(key, fallback).toString(), QUrl::TolerantMode);
}

} // namespace

bool VlywalletConfigurator::GetServiceConfig(QStringView serviceName, ElectrumServiceConfig &config)
{
    QSettings settings(kSettingsFile, QSettings::IniFormat);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    // An unknown service name still counts as success, with config left as the caller passed it.
    if (serviceName != QLatin1String("Electrum"))
        return true;

    const QString host = QLatin1String(kDefaultServerHost);
    config.secure = ReadUrl(settings, QStringLiteral("Electrum/Secure"), QLatin1String("https://") + host + QLatin1String(":50001"));
    config.unsecure = ReadUrl(settings, QStringLiteral("Electrum/Unsecure"), QLatin1String("http://") + host + QLatin1String(":50001"));
    // Qt's text-to-bool: false for "", "0" and "false" in any case, true for anything else.
    config.useSecure = QVariant(settings.value(QStringLiteral("Electrum/UseSecure"), QString()).toString()).toBool();
    return true;
}

bool VlywalletConfigurator::GetDatabaseName(QString &name)
{
    QSettings settings(kSettingsFile, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    name = settings.value(QStringLiteral("Database/Name"), QStringLiteral("vlywallet.db")).toString();
    return true;
}

} // namespace vlywallet::config
