/*
 * Looks up one text value; a value of blanks alone trims to empty, just like a missing key.
 */
#include "crashreportsettings.h"

#include "settingsfile.h"

namespace vlywallet::config {

QString CrashReportSettings::Dsn()
{
    const std::unique_ptr<QSettings> settings = SettingsFile::Open();
    if (!settings)
        return QString();
    return settings->value(QLatin1String(kDsnKey), QString()).toString().trimmed();
}

} // namespace vlywallet::config
