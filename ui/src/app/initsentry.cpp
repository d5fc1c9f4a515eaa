/*
 * Fills a set of Sentry options from the data folder and the settings, then starts the reporter
 * with them.
 */
#include "app/initsentry.h"

#include "common/datafolder.h"
#include "config/crashreportsettings.h"
#include "crashreport/crashreporter.h"

namespace vlywallet {

QString crashReportDsn()
{
    return config::CrashReportSettings::Dsn();
}

void initSentry()
{
    sentry_options_t *options = sentry_options_new();
    sentry_options_set_database_path(options, DataFolder::CrashReportPath().toUtf8().constData());
    sentry_options_set_dsn(options, crashReportDsn().toUtf8().constData());
    sentry_options_set_release(options, "vlywallet@1.0");
    sentry_options_set_debug(options, 1);
    // Takes ownership of the options, so they must not be freed or used afterwards.
    sentry_init(options);
}

} // namespace vlywallet
