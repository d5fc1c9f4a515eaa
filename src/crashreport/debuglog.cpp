#include "crashreport/debuglog.h"

#include <atomic>
#include <cstdio>

namespace vlywallet::crashreport {

namespace {
std::atomic<bool> g_enabled {false};
}

void DebugLog::setEnabled(bool enabled)
{
    g_enabled.store(enabled);
}

bool DebugLog::enabled()
{
    return g_enabled.load();
}

void DebugLog::line(const std::string &text)
{
    if (!enabled()) {
        return;
    }
    // One write per line, so lines of the sender thread never interleave with others.
    const std::string whole = "crashreport: " + text + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
}

} // namespace vlywallet::crashreport
