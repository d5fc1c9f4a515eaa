#pragma once

namespace vlywallet::crashreport {

/// Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on every thread: the handler has the
/// report written, then puts back the default action and raises the signal again, so the
/// process ends as it would have without it. A stack overflow is reported only on a thread with
/// an alternate stack: the thread that installs the guard (the main thread) and every thread
/// that has called `coverThisThread` (each task of the global thread pool calls it first). A
/// thread that faults while another one's report is being written waits for that report.
class FatalSignalGuard
{
public:
    FatalSignalGuard() = delete;

    /// Installs the handlers and, when the calling thread has none, an alternate stack.
    [[nodiscard]] static bool install();
    /// Gives the calling thread an alternate stack for the handler when it has none, kept until
    /// the thread ends; cheap after the first call on a thread. Safe without the guard installed.
    static void coverThisThread();
    /// Restores the signal actions found at install and removes the alternate stack it added.
    static void uninstall();
};

} // namespace vlywallet::crashreport
