#pragma once

struct sentry_options_s;

namespace vlywallet::crashreport {

/// The running crash reporter: the state folder, the catching of fatal signals and Qt
/// messages, and the sending of the reports that earlier runs left.
class ReporterSession
{
public:
    /// How many reports stay, the newest, whether or not they can be sent.
    static constexpr unsigned kKeptReports = 10;
    /// How long stop lets a busy sender go on before it cuts the transfer short; the sender
    /// then ends within its request's time-out at the latest, and stop waits for it.
    static constexpr int kStopGraceMs = 500;

    ReporterSession() = delete;

    /// 0 when started; a session already running is stopped first.
    static int start(const sentry_options_s &options);
    /// 0 when a session was stopped, -1 when none ran.
    static int stop();
};

} // namespace vlywallet::crashreport
