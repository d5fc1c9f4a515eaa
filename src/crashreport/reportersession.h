#pragma once

struct sentry_options_s;

namespace vlywallet::crashreport {

/// The running crash reporter: the state folder, the catching of fatal signals and Qt
/// messages, and the sending of the reports that earlier runs left.
class ReporterSession
{
public:
    /// How many reports stay when nothing can be sent.
    static constexpr unsigned kKeptWithoutDsn = 10;
    /// How long stop waits for a sender that is still busy.
    static constexpr int kStopWaitMs = 2000;

    ReporterSession() = delete;

    /// 0 when started; a session already running is stopped first.
    static int start(const sentry_options_s &options);
    /// 0 when a session was stopped, -1 when none ran.
    static int stop();
};

} // namespace vlywallet::crashreport
