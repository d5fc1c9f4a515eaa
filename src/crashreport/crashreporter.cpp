#include "crashreport/crashreporter.h"

#include "crashreport/reporteroptions.h"
#include "crashreport/reportersession.h"

#include <memory>
#include <new>

namespace {

void assign(std::string &target, const char *text)
{
    target = text != nullptr ? text : "";
}

} // namespace

extern "C" {

sentry_options_t *sentry_options_new()
{
    return new (std::nothrow) sentry_options_s();
}

void sentry_options_set_database_path(sentry_options_t *options, const char *utf8Path)
{
    if (options != nullptr) {
        assign(options->databasePath, utf8Path);
    }
}

void sentry_options_set_dsn(sentry_options_t *options, const char *dsn)
{
    if (options != nullptr) {
        assign(options->dsn, dsn);
    }
}

void sentry_options_set_release(sentry_options_t *options, const char *release)
{
    if (options != nullptr) {
        assign(options->release, release);
    }
}

void sentry_options_set_debug(sentry_options_t *options, int debug)
{
    if (options != nullptr) {
        options->debug = debug != 0;
    }
}

int sentry_init(sentry_options_t *options)
{
    std::unique_ptr<sentry_options_s> owned(options);
    if (!owned) {
        return -1;
    }
    try {
        return vlywallet::crashreport::ReporterSession::start(*owned);
    } catch (...) {
        // Start-up goes on without crash reporting.
        return -1;
    }
}

int sentry_close()
{
    try {
        return vlywallet::crashreport::ReporterSession::stop();
    } catch (...) {
        return -1;
    }
}

} // extern "C"
