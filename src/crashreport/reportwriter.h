#pragma once

#include <csignal>
#include <string>

namespace vlywallet::crashreport {

class BreadcrumbLog;

/// Writes the report of a fatal signal from inside the signal handler. Everything it needs is
/// copied into static buffers beforehand by configure, so write itself only uses open, write,
/// fsync, close, rename and unlink (and backtrace, loaded by configure).
class ReportWriter
{
public:
    ReportWriter() = delete;

    /// Takes the folder (absolute), release and event id for a later crash. False when the
    /// folder path is too long for the handler's buffers.
    [[nodiscard]] static bool configure(const std::string &folder, const std::string &release,
                                        const std::string &eventId, const BreadcrumbLog *breadcrumbs,
                                        bool debug);
    static void reset() noexcept;

    /// Writes one report file for this signal into the folder, under a temporary name that is
    /// renamed once complete. True when the report is in place. Async-signal-safe.
    static bool write(int signalNumber, const siginfo_t *info, const void *ucontext) noexcept;
};

} // namespace vlywallet::crashreport
