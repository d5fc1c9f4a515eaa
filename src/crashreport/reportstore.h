#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vlywallet::crashreport {

/// The state folder and the report files in it: "crash-<time>-<pid>.report" once complete,
/// ".crash-<time>-<pid>.tmp" while the crash handler writes one.
class ReportStore
{
public:
    static constexpr const char *kReportPrefix = "crash-";
    static constexpr const char *kReportSuffix = ".report";
    static constexpr const char *kTemporaryPrefix = ".crash-";
    static constexpr const char *kTemporarySuffix = ".tmp";

    explicit ReportStore(std::string folder);

    /// Creates path and every missing folder above it, each with owner-only access (0700);
    /// folders that exist are left as they are. False (with the reason) when path is not a
    /// folder afterwards.
    [[nodiscard]] static bool createFolder(const std::string &path, std::string &error);

    /// Reads time and pid from a report's file name; false for any other name.
    [[nodiscard]] static bool parseReportName(const std::string &fileName, std::int64_t &time,
                                              std::int64_t &pid);

    /// Full paths of the complete reports, oldest crash first.
    [[nodiscard]] std::vector<std::string> pendingReports() const;

    /// Deletes all but the newest count reports; gives how many were deleted.
    [[nodiscard]] std::size_t keepNewest(std::size_t count) const;

    /// Deletes temporary files that a crash left half-written, once they are a minute old (a
    /// younger one may belong to another instance crashing right now).
    void removeStaleTemporaries() const;

private:
    std::string m_folder;
};

} // namespace vlywallet::crashreport
