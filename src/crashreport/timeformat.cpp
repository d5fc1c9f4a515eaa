/*
 * Reads the wall clock in milliseconds and turns such values into RFC 3339 text in UTC; neither
 * function keeps state.
 */
#include "crashreport/timeformat.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vlywallet::crashreport {

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatRfc3339(std::int64_t unixMs, bool withMilliseconds)
{
    std::int64_t seconds = unixMs / 1000;
    std::int64_t millis = unixMs % 1000;
    // Division cuts toward zero, so times before 1970 need moving to the second below: -1 splits
    // into 0 and -1, becomes -1 and 999, and prints as 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const auto whole = static_cast<std::time_t>(seconds);
    std::tm parts {};
    // A time that cannot be broken down gives the epoch, without a fraction even when milliseconds
    // were asked for.
    if (::gmtime_r(&whole, &parts) == nullptr) {
        return "1970-01-01T00:00:00Z";
    }
    char text[48];
    if (withMilliseconds) {
        std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                      parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                      static_cast<int>(millis));
    } else {
        std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900,
                      parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    }
    return text;
}

} // namespace vlywallet::crashreport
