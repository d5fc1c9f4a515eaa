#pragma once

// The crash reporter as start-up drives it: options, start and stop. Reports of fatal signals
// are written into the state folder and sent to the crash server named by the DSN at the next
// start; no helper program runs beside the wallet.

#ifdef __cplusplus
extern "C" {
#endif

struct sentry_options_s;
typedef struct sentry_options_s sentry_options_t;

/// A new options object: no DSN, debug output off, state folder ".sentry-native".
sentry_options_t *sentry_options_new();
/// The state folder (UTF-8) where reports are kept; created with owner-only access.
void sentry_options_set_database_path(sentry_options_t *options, const char *utf8Path);
/// The crash server; empty or never set means that nothing is sent.
void sentry_options_set_dsn(sentry_options_t *options, const char *dsn);
void sentry_options_set_release(sentry_options_t *options, const char *release);
/// Non-zero writes the reporter's own short lines ("crashreport: ...") to standard error.
void sentry_options_set_debug(sentry_options_t *options, int debug);

/// Starts crash reporting and takes over (frees) the options, also on failure. 0 on success.
/// Pending reports are sent in the background; this never waits for the network.
int sentry_init(sentry_options_t *options);
/// Stops crash reporting: restores the earlier signal actions and Qt message handler, and gives
/// a running send at most a short bounded time. 0 on success, -1 when it was not started.
int sentry_close();

#ifdef __cplusplus
}
#endif
