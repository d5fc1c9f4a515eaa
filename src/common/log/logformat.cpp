/*
 * Builds the text of a log line from a record's parts. functionName cuts a compiler signature down
 * to the name, currentThreadId gives the number for the thread field, and formatLine joins values
 * like these with time, severity and message. The functions share no state of their own.
 */
#include "logformat.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

#if defined(__linux__)
#include <sys/syscall.h>
#include <unistd.h>
#elif defined(__APPLE__)
#include <pthread.h>
#endif

namespace vlywallet::log {

namespace {

/// Where a clang group such as "(anonymous namespace)" that starts at `at` ends, or `at` when
/// none starts there.
std::size_t skipAnonymousGroup(std::string_view signature, std::size_t at)
{
    constexpr std::string_view kAnonymous = "(anonymous ";
    if (signature.substr(at, kAnonymous.size()) != kAnonymous) {
        return at;
    }
    // Without a closing parenthesis the group counts as not found, and the caller takes this "("
    // for the parameter list.
    const auto close = signature.find(')', at);
    return close == std::string_view::npos ? at : close + 1;
}

} // namespace

std::string functionName(std::string_view signature)
{
    // The name ends at the first parenthesis that is no unnamed scope: the parameter list.
    std::size_t start = 0;
    std::size_t paren = std::string_view::npos;
    for (std::size_t at = 0; at < signature.size(); ++at) {
        if (signature[at] == ' ') {
            // Each blank moves the start on, which drops specifiers and return type: in "static
            // void ns::f(int)" start ends at 12 and paren is 17, giving "ns::f".
            start = at + 1;
        } else if (signature[at] == '(') {
            const std::size_t after = skipAnonymousGroup(signature, at);
            if (after == at) {
                paren = at;
                break;
            }
            // The loop's own increment then lands just past the group, so the blank inside it
            // never moves start.
            at = after - 1;
        }
    }
    if (paren == std::string_view::npos) {
        return std::string(signature);
    }
    return std::string(signature.substr(start, paren - start));
}

std::uint32_t currentThreadId()
{
#if defined(__linux__)
    return static_cast<std::uint32_t>(::syscall(SYS_gettid));
#elif defined(__APPLE__)
    std::uint64_t id = 0;
    pthread_threadid_np(nullptr, &id);
    return static_cast<std::uint32_t>(id);
#else
    return static_cast<std::uint32_t>(std::hash<std::thread::id> {}(std::this_thread::get_id()));
#endif
}

std::string formatLine(std::chrono::system_clock::time_point time, Severity severity, std::uint32_t threadId,
                       std::string_view function, int line, std::string_view message)
{
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(time);
    const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count() % 1000;
    std::tm local {};
    // localtime_r fills the caller's struct; localtime would share one static result between
    // logging threads.
    localtime_r(&seconds, &local);

    char head[96];
    // Before 1970 the remainder is negative, so -250 becomes 750 and the field keeps three digits.
    std::snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d:%02d.%03d %-5s [%u] [", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis < 0 ? millis + 1000 : millis), severityName(severity), threadId);

    std::string out;
    // The extra 16 covers "@", a line number of up to 11 characters, "] " and the newline.
    out.reserve(sizeof head + function.size() + message.size() + 16);
    out += head;
    out += function;
    out += '@';
    out += std::to_string(line);
    out += "] ";
    out += message;
    out += '\n';
    return out;
}

} // namespace vlywallet::log
