#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vlywallet::crashreport {

// A report file is UTF-8 text, one "key value" line each, written by the crash handler:
//
//   vlywallet-crash-report 1
//   event_id <32 hex digits>
//   signal <number> <name>
//   code <si_code>
//   address <faulting address, decimal>       (faults only)
//   pc <program counter, decimal>             (when known)
//   time <seconds since 1970>
//   pid <process id>
//   release <text>
//   frame <one line of backtrace_symbols>     (innermost first, repeated)
//   crumb <level> <ms since 1970> <escaped>   (oldest first, repeated)
//   end
inline constexpr const char *kReportFirstLine = "vlywallet-crash-report 1";

/// One report as read back from its file.
struct CrashReport
{
    struct Crumb
    {
        std::string level;
        std::int64_t timeMs {0};
        std::string message;
    };

    std::string eventId;
    int signalNumber {0};
    std::string signalName;
    std::optional<int> code;
    std::optional<std::uint64_t> faultAddress;
    std::optional<std::uint64_t> programCounter;
    std::int64_t time {0};
    std::int64_t pid {0};
    std::string release;
    std::vector<std::string> frames;
    std::vector<Crumb> breadcrumbs;
};

} // namespace vlywallet::crashreport
