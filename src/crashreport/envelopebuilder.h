#pragma once

#include "crashreport/crashreport.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace vlywallet::crashreport {

/// Turns a report into an envelope of the Sentry protocol: the envelope header, one item
/// header and the event, each on its own line.
class EnvelopeBuilder
{
public:
    EnvelopeBuilder() = delete;

    /// The whole envelope body. sentAtMs is the time of sending (ms since 1970).
    [[nodiscard]] static std::string build(const CrashReport &report, const std::string &dsnText,
                                           std::int64_t sentAtMs);

    /// The event: exception with the signal and its stack, breadcrumbs, release.
    [[nodiscard]] static nlohmann::json event(const CrashReport &report);

    /// The report's own id when it has the right form, else a fresh random one (32 hex digits).
    [[nodiscard]] static std::string eventId(const CrashReport &report);

    /// 32 random lowercase hex digits.
    [[nodiscard]] static std::string newEventId();
};

} // namespace vlywallet::crashreport
