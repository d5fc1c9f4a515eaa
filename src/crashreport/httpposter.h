#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace vlywallet::crashreport {

/// The answer to one POST: the HTTP status, or the reason no answer came.
struct HttpResult
{
    long status {0};
    std::string error;

    [[nodiscard]] bool succeeded() const { return status >= 200 && status < 300; }
    /// True when no HTTP answer arrived at all (no connection, time-out, cancelled).
    [[nodiscard]] bool noAnswer() const { return status == 0; }
};

/// One blocking HTTP(S) POST through libcurl, for the sender thread. Certificates are checked
/// as libcurl does by default; redirects are not followed.
class HttpPoster
{
public:
    HttpPoster() = delete;

    /// Prepares libcurl once per process; call on the main thread before any post.
    static void initialise();

    /// Sends body to url with the given header lines ("Name: value"). Gives up after timeoutMs
    /// in all (connecting included) or soon after cancel becomes true.
    [[nodiscard]] static HttpResult post(const std::string &url, const std::vector<std::string> &headers,
                                         const std::string &body, long timeoutMs,
                                         const std::atomic<bool> &cancel);
};

} // namespace vlywallet::crashreport
