/*
 * Manages the report files through their names: a name carries the crash time and process id, and
 * these decide which files count as reports and in what order. Listing gives the oldest first, and
 * trimming relies on that order to delete from the front. Half-written files have a prefix of
 * their own, so they never appear among the pending reports and are cleaned up separately by age.
 * The folder is read afresh on each call and nothing is cached.
 */
#include "crashreport/reportstore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlywallet::crashreport {

namespace {

bool startsWith(const std::string &text, const char *prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool endsWith(const std::string &text, const char *suffix)
{
    // The length is checked first, since the subtraction would wrap around for a text shorter than
    // the suffix.
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

bool isFolder(const std::string &path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Accepts plain digits only, with no sign or blanks. At most 18 digits are allowed, which always
// fit into 64 signed bits.
bool parseDigits(const std::string &text, std::int64_t &value)
{
    if (text.empty() || text.size() > 18) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

struct NamedReport
{
    std::int64_t time {0};
    std::int64_t pid {0};
    std::string path;
};

// Gives every name in no particular order, "." and ".." included, so callers must filter. A folder
// that cannot be opened looks like an empty one. The list is complete before a caller deletes
// anything, so no deletion disturbs the reading.
std::vector<std::string> entries(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

} // namespace

ReportStore::ReportStore(std::string folder)
    : m_folder(std::move(folder))
{
}

bool ReportStore::createFolder(const std::string &path, std::string &error)
{
    if (path.empty()) {
        error = "empty path";
        return false;
    }
    // Each level from the top down, so that every folder made here gets 0700.
    std::size_t position = path[0] == '/' ? 1 : 0;
    while (position <= path.size()) {
        std::size_t slash = path.find('/', position);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        // Skips the empty level that a doubled or trailing slash would give. For "/a/b" the levels
        // are "/a" and then "/a/b".
        if (slash > position) {
            const std::string level = path.substr(0, slash);
            if (::mkdir(level.c_str(), 0700) == 0) {
                // The umask may have narrowed the rights further than owner-only.
                ::chmod(level.c_str(), 0700);
            } else {
                // Saved at once, because the stat in isFolder may overwrite errno. A level that
                // already exists also arrives here and passes as long as it is a folder.
                const int reason = errno;
                if (!isFolder(level)) {
                    error = level + ": " + std::strerror(reason);
                    return false;
                }
            }
        }
        position = slash + 1;
    }
    if (!isFolder(path)) {
        error = path + ": not a folder";
        return false;
    }
    return true;
}

// For "crash-1700-42.report" the middle is "1700-42", which gives time 1700 and pid 42. The time
// may already be set when the pid turns out to be invalid, so use the outputs only after true.
bool ReportStore::parseReportName(const std::string &fileName, std::int64_t &time, std::int64_t &pid)
{
    if (!startsWith(fileName, kReportPrefix) || !endsWith(fileName, kReportSuffix)) {
        return false;
    }
    const std::size_t begin = std::strlen(kReportPrefix);
    const std::size_t end = fileName.size() - std::strlen(kReportSuffix);
    // Rejects "crash-.report", where both positions are 6 and nothing lies between.
    if (end <= begin) {
        return false;
    }
    const std::string middle = fileName.substr(begin, end - begin);
    const std::size_t dash = middle.find('-');
    return dash != std::string::npos && parseDigits(middle.substr(0, dash), time)
        && parseDigits(middle.substr(dash + 1), pid);
}

std::vector<std::string> ReportStore::pendingReports() const
{
    std::vector<NamedReport> reports;
    for (const std::string &name : entries(m_folder)) {
        NamedReport report;
        if (parseReportName(name, report.time, report.pid)) {
            report.path = m_folder + "/" + name;
            struct stat info = {};
            // Leaves out folders with a matching name and files that vanished since the listing.
            if (::stat(report.path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
                reports.push_back(std::move(report));
            }
        }
    }
    // Compared as numbers, not as text, so time 999 comes before 1000. The pid settles equal
    // times, which keeps the order the same from call to call.
    std::sort(reports.begin(), reports.end(), [](const NamedReport &a, const NamedReport &b) {
        return a.time != b.time ? a.time < b.time : a.pid < b.pid;
    });
    std::vector<std::string> paths;
    paths.reserve(reports.size());
    for (NamedReport &report : reports) {
        paths.push_back(std::move(report.path));
    }
    return paths;
}

std::size_t ReportStore::keepNewest(std::size_t count) const
{
    const std::vector<std::string> reports = pendingReports();
    std::size_t removed = 0;
    // Written as a sum because reports.size() - count would wrap around when there are fewer
    // reports than count. With 13 reports and a count of 10, indexes 0 to 2 are deleted, which are
    // the oldest.
    for (std::size_t i = 0; i + count < reports.size(); ++i) {
        // A file that cannot be deleted is not counted and stays pending.
        if (::unlink(reports[i].c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

void ReportStore::removeStaleTemporaries() const
{
    const std::time_t now = std::time(nullptr);
    for (const std::string &name : entries(m_folder)) {
        if (!startsWith(name, kTemporaryPrefix) || !endsWith(name, kTemporarySuffix)) {
            continue;
        }
        const std::string path = m_folder + "/" + name;
        struct stat info = {};
        // A modification time in the future gives a negative age, so such a file is kept for now.
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > 60) {
            ::unlink(path.c_str());
        }
    }
}

} // namespace vlywallet::crashreport
