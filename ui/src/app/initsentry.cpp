#include "app/initsentry.h"

#include "config/settingsfile.h"
#include "core/keyfile.h"
#include "crashreport/crashreporter.h"

namespace vlywallet {

QString crashReportFolder()
{
    return KeyFile::GetAppHomePath() + QStringLiteral("/.sentry-native");
}

QString crashReportDsn()
{
    const std::unique_ptr<QSettings> settings = config::SettingsFile::Open();
    if (!settings)
        return QString();
    return settings->value(QStringLiteral("CrashReport/Dsn"), QString()).toString().trimmed();
}

void initSentry()
{
    sentry_options_t *options = sentry_options_new();
    sentry_options_set_database_path(options, crashReportFolder().toUtf8().constData());
    sentry_options_set_dsn(options, crashReportDsn().toUtf8().constData());
    sentry_options_set_release(options, "vlywallet@1.0");
    sentry_options_set_debug(options, 1);
    sentry_init(options);
}

} // namespace vlywallet
