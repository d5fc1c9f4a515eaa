#include "app/quitonsignal.h"

#include "common/log/log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vlywallet {

namespace {

int g_signalPipe[2] = {-1, -1};
// Termination signals that asked for an orderly end so far; a handler may only use it if it
// never takes a lock.
std::atomic<int> g_quitRequests {0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler counts without a lock");

extern "C" void onTerminationSignal(int signalNumber)
{
    // The interrupted code must find errno as it left it.
    const int savedErrno = errno;
    if (g_quitRequests.fetch_add(1) > 0) {
        // The orderly end asked for before has not come: end now, as the user asks again.
        static const char text[] = "vlywallet: termination signal again, ending at once\n";
        [[maybe_unused]] const ssize_t told = ::write(STDERR_FILENO, text, sizeof text - 1);
        ::_exit(128 + signalNumber);
    }
    const char byte = 1;
    // Only an async-signal-safe write here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

void QuitOnTerminationSignals()
{
    if (g_signalPipe[0] != -1) {
        return;
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        LOGW << "Termination signals will end the wallet at once: no socket pair";
        return;
    }
    auto *notifier
        = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[1], &byte, 1);
        LOGI << "Termination signal received, quitting";
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

void EndAtOnceOnTerminationSignals()
{
    g_quitRequests.fetch_add(1);
}

} // namespace vlywallet
