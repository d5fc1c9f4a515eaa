#pragma once

#include <cstdint>
#include <string>

namespace vlywallet::crashreport {

/// Now, in milliseconds since the Unix epoch.
[[nodiscard]] std::int64_t NowMs();

/// RFC 3339 in UTC: "2024-03-05T09:07:03Z", or with milliseconds "2024-03-05T09:07:03.045Z".
[[nodiscard]] std::string FormatRfc3339(std::int64_t unixMs, bool withMilliseconds);

} // namespace vlywallet::crashreport
