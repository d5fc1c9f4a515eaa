#pragma once

namespace vlywallet::crashreport {

/// Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT: the handler runs on an alternate stack
/// (so a stack overflow is caught too), has the report written, then puts back the default
/// action and raises the signal again, so the process ends as it would have without it.
class FatalSignalGuard
{
public:
    FatalSignalGuard() = delete;

    /// Installs the handlers and, when the calling thread has none, an alternate stack.
    [[nodiscard]] static bool install();
    /// Restores the signal actions found at install and removes the alternate stack it added.
    static void uninstall();
};

} // namespace vlywallet::crashreport
