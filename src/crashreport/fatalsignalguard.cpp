#include "crashreport/fatalsignalguard.h"

#include "crashreport/reportwriter.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

namespace vlywallet::crashreport {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// Room for the handler, the unwinder and dladdr; far more than MINSIGSTKSZ.
constexpr std::size_t kAltStackSize = std::size_t {128} * 1024;

struct sigaction g_previous[kSignalCount];
bool g_installed = false;
void *g_altStack = nullptr;
pthread_t g_altStackThread {};
std::atomic<int> g_handling {0};
constexpr unsigned kReportSeconds = 10;

/// Gives the calling thread an alternate stack for the handler when it has none; its memory,
/// or null when the thread had one already or none could be set.
void *addAltStack()
{
    stack_t current {};
    if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) {
        return nullptr;
    }
    void *memory = std::malloc(kAltStackSize);
    if (memory == nullptr) {
        return nullptr;
    }
    stack_t stack {};
    stack.ss_sp = memory;
    stack.ss_size = kAltStackSize;
    if (::sigaltstack(&stack, nullptr) != 0) {
        std::free(memory);
        return nullptr;
    }
    return memory;
}

/// Takes the calling thread's alternate stack away and frees `memory`, the stack
/// `addAltStack` gave it. Should the stack stay in use, its memory stays allocated.
void removeAltStack(void *memory)
{
    stack_t disable {};
    disable.ss_flags = SS_DISABLE;
    if (::sigaltstack(&disable, nullptr) == 0) {
        std::free(memory);
    }
}

/// An alternate stack for the thread that made it, given back when the thread ends.
class ThreadAltStack
{
public:
    ThreadAltStack()
        : m_memory(addAltStack())
    {
    }
    ~ThreadAltStack()
    {
        if (m_memory != nullptr) {
            removeAltStack(m_memory);
        }
    }
    ThreadAltStack(const ThreadAltStack &) = delete;
    ThreadAltStack &operator=(const ThreadAltStack &) = delete;

private:
    void *m_memory = nullptr;
};

void onFatalSignal(int signalNumber, siginfo_t *info, void *ucontext)
{
    int expected = 0;
    if (g_handling.compare_exchange_strong(expected, signalNumber)) {
        // Should the report hang (the unwinder waits on a lock the crashed code held), the
        // alarm still ends the process instead of leaving it stuck.
        ::alarm(kReportSeconds);
        ReportWriter::write(signalNumber, info, ucontext);
    } else {
        // Another thread is already writing its report; it ends the process when done (or its
        // alarm does). Ending it from here could cut that report short.
        for (;;) {
            ::pause();
        }
    }
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    // Delivered once the handler returns (the signal is blocked while it runs); a fault
    // also repeats when the faulting instruction runs again.
    ::raise(signalNumber);
}

} // namespace

bool FatalSignalGuard::install()
{
    if (g_installed) {
        return true;
    }
    if (void *memory = addAltStack()) {
        g_altStack = memory;
        g_altStackThread = ::pthread_self();
    }

    struct sigaction action = {};
    action.sa_sigaction = &onFatalSignal;
    // No SA_RESETHAND: a second thread that faults with the same signal while the first report
    // is written must reach the handler and wait, not end the process with the report half
    // written. The handler puts the default action back itself before raising again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Another fatal signal during the report waits until the handler is done.
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSignals) {
        sigaddset(&action.sa_mask, signalNumber);
    }
    g_handling.store(0);
    for (int i = 0; i < kSignalCount; ++i) {
        if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            for (int k = 0; k < i; ++k) {
                ::sigaction(kSignals[k], &g_previous[k], nullptr);
            }
            return false;
        }
    }
    g_installed = true;
    return true;
}

void FatalSignalGuard::coverThisThread()
{
    thread_local ThreadAltStack stack;
    (void)stack;
}

void FatalSignalGuard::uninstall()
{
    if (!g_installed) {
        return;
    }
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current = {};
        // A handler that someone installed over this one stays.
        if (::sigaction(kSignals[i], nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) != 0
            && current.sa_sigaction == &onFatalSignal) {
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        }
    }
    g_installed = false;
    if (g_altStack != nullptr) {
        // Only the thread that installed the stack can remove it; elsewhere it stays allocated.
        if (::pthread_equal(g_altStackThread, ::pthread_self()) != 0) {
            removeAltStack(g_altStack);
        }
        g_altStack = nullptr;
    }
}

} // namespace vlywallet::crashreport
