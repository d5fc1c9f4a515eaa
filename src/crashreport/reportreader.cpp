/*
 * Turns the text of a report file back into a CrashReport, one "key rest" line at a time. The
 * first line must match exactly, and reading stops at the "end" line, whose presence shows that
 * the report was written to its end. A bad number in an optional line loses only that value,
 * whereas a bad signal number rejects the whole report. Only breadcrumb messages are unescaped;
 * other texts are taken as they stand.
 */
#include "crashreport/reportreader.h"

#include <fstream>
#include <sstream>

namespace vlywallet::crashreport {

namespace {

constexpr std::size_t kMaxReportSize = std::size_t {4} * 1024 * 1024;

// The whole text must be the number: "12" reaches the end of the stream and passes, "12x" stops at
// the x and fails. Empty text and values too large for the type fail as well.
template <typename Number> bool parseNumber(const std::string &text, Number &value)
{
    std::istringstream in(text);
    in >> value;
    return !in.fail() && in.eof();
}

// Splits "key rest" at the first blank.
void splitKey(const std::string &line, std::string &key, std::string &rest)
{
    const std::size_t blank = line.find(' ');
    key = line.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

// Splits "level time message" at the first two blanks, so the message may hold blanks itself. In
// "info 1700 low disk" the level is "info", the time 1700 and the message "low disk". Without a
// second blank the message is empty; a time that is no number makes the caller drop the crumb.
bool parseCrumb(const std::string &rest, CrashReport::Crumb &crumb)
{
    const std::size_t first = rest.find(' ');
    if (first == std::string::npos) {
        return false;
    }
    const std::size_t second = rest.find(' ', first + 1);
    crumb.level = rest.substr(0, first);
    const std::string time
        = rest.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    crumb.message
        = second == std::string::npos ? std::string() : ReportReader::unescape(rest.substr(second + 1));
    return parseNumber(time, crumb.timeMs);
}

} // namespace

std::optional<CrashReport> ReportReader::parse(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kReportFirstLine) {
        return std::nullopt;
    }
    CrashReport report;
    bool haveSignal = false;
    bool complete = false;
    std::string key;
    std::string rest;
    while (std::getline(in, line)) {
        splitKey(line, key, rest);
        if (key == "end") {
            complete = true;
            break;
        }
        if (key == "event_id") {
            report.eventId = rest;
        } else if (key == "signal") {
            std::string number;
            // The rest is split once more: "11 SIGSEGV" gives the number 11 and the name SIGSEGV.
            splitKey(rest, number, report.signalName);
            haveSignal = parseNumber(number, report.signalNumber);
        } else if (key == "code") {
            // Parsed into a local first, because a failed extraction may overwrite its target;
            // this way report.code keeps its earlier state.
            int code = 0;
            if (parseNumber(rest, code)) {
                report.code = code;
            }
        } else if (key == "address" || key == "pc") {
            std::uint64_t value = 0;
            if (parseNumber(rest, value)) {
                (key == "pc" ? report.programCounter : report.faultAddress) = value;
            }
        } else if (key == "time") {
            (void)parseNumber(rest, report.time);
        } else if (key == "pid") {
            (void)parseNumber(rest, report.pid);
        } else if (key == "release") {
            report.release = rest;
        } else if (key == "frame") {
            report.frames.push_back(rest);
        } else if (key == "crumb") {
            CrashReport::Crumb crumb;
            if (parseCrumb(rest, crumb)) {
                report.breadcrumbs.push_back(std::move(crumb));
            }
        }
    }
    if (!haveSignal || !complete) {
        return std::nullopt;
    }
    return report;
}

std::optional<CrashReport> ReportReader::readFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    char chunk[8192];
    // The last chunk is usually short, so read fails although bytes arrived, and gcount catches
    // them. For 10000 bytes the chunks are 8192 and 1808, and the third read gives 0 and ends the
    // loop.
    while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
        // Bounds the memory used for one file. ReportUploader deletes a file for which nothing is
        // returned, so an oversized report is removed and not retried.
        if (text.size() > kMaxReportSize) {
            return std::nullopt;
        }
    }
    return parse(text);
}

// Works in a single pass from left to right, so an escaped backslash followed by n stays a
// backslash and an n and does not become a line break.
std::string ReportReader::unescape(const std::string &text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n':
            plain += '\n';
            break;
        case 'r':
            plain += '\r';
            break;
        case 't':
            plain += '\t';
            break;
        case '\\':
            plain += '\\';
            break;
        // An unknown escape keeps both of its characters, so no text is lost.
        default:
            plain += '\\';
            plain += text[i];
        }
    }
    return plain;
}

} // namespace vlywallet::crashreport
