#pragma once

namespace vlywallet::log {

/// Severities in the order of their numbers; a record is written when its number is not above
/// the logger's maximum.
enum class Severity : int {
    None = 0,
    Fatal = 1,
    Error = 2,
    Warning = 3,
    Info = 4,
    Debug = 5,
    Verbose = 6,
};

/// The name a log line shows: "FATAL", "ERROR", "WARN", "INFO", "DEBUG", "VERB", else "NONE".
const char *severityName(Severity severity);

} // namespace vlywallet::log
