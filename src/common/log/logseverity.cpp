/*
 * Gives each severity its fixed log text; the switch has no default, so a value cast from outside
 * the enumeration, such as 9, also ends at "NONE".
 */
#include "logseverity.h"

namespace vlywallet::log {

const char *severityName(Severity severity)
{
    switch (severity) {
    case Severity::Fatal:
        return "FATAL";
    case Severity::Error:
        return "ERROR";
    case Severity::Warning:
        return "WARN";
    case Severity::Info:
        return "INFO";
    case Severity::Debug:
        return "DEBUG";
    case Severity::Verbose:
        return "VERB";
    case Severity::None:
        break;
    }
    return "NONE";
}

} // namespace vlywallet::log
