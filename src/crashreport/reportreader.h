#pragma once

#include "crashreport/crashreport.h"

#include <optional>
#include <string>

namespace vlywallet::crashreport {

/// Reads report files back (the format is described in crashreport.h).
class ReportReader
{
public:
    ReportReader() = delete;

    /// The report in text; nothing when the first line, the signal line or the closing "end"
    /// line is missing. Lines it does not know are skipped.
    [[nodiscard]] static std::optional<CrashReport> parse(const std::string &text);
    [[nodiscard]] static std::optional<CrashReport> readFile(const std::string &path);

    /// Undoes the escaping of a breadcrumb text (\\ \n \r \t).
    [[nodiscard]] static std::string unescape(const std::string &text);
};

} // namespace vlywallet::crashreport
