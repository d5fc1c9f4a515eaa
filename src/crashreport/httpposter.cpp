/*
 * Sends one request body with libcurl and blocks until the transfer ends, times out or is
 * cancelled. Each call uses its own easy handle, and two callbacks steer the transfer: one counts
 * and drops the answer's body, the other polls the caller's cancel flag. The outcome is either an
 * HTTP status or an error text, and callers tell the two apart by whether the status is 0.
 */
#include "crashreport/httpposter.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace vlywallet::crashreport {

namespace {

constexpr std::size_t kMaxAnswerBytes = std::size_t {64} * 1024;

std::once_flag g_initialised;

struct Answer
{
    std::size_t bytes {0};
};

// Returning fewer bytes than were offered makes libcurl end the transfer with CURLE_WRITE_ERROR.
// That happens once the total passes 65536 bytes, and post still uses the status received by then.
std::size_t discardAnswer(char * /*data*/, std::size_t size, std::size_t count, void *userData)
{
    // The body of the answer is not needed; only keep it from growing without bound.
    auto *answer = static_cast<Answer *>(userData);
    answer->bytes += size * count;
    return answer->bytes > kMaxAnswerBytes ? 0 : size * count;
}

// A result other than 0 makes libcurl abort the transfer, so cancelling takes effect at the next
// progress call.
int checkCancel(void *userData, curl_off_t /*downloadTotal*/, curl_off_t /*downloaded*/,
                curl_off_t /*uploadTotal*/, curl_off_t /*uploaded*/)
{
    return static_cast<const std::atomic<bool> *>(userData)->load() ? 1 : 0;
}

} // namespace

void HttpPoster::initialise()
{
    std::call_once(g_initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult HttpPoster::post(const std::string &url, const std::vector<std::string> &headers,
                            const std::string &body, long timeoutMs, const std::atomic<bool> &cancel)
{
    initialise();
    HttpResult result;
    std::unique_ptr<CURL, void (*)(CURL *)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "libcurl could not start";
        return result;
    }
    curl_slist *list = nullptr;
    for (const std::string &header : headers) {
        list = curl_slist_append(list, header.c_str());
    }
    // No "Expect: 100-continue" round trip before the body.
    list = curl_slist_append(list, "Expect:");
    std::unique_ptr<curl_slist, void (*)(curl_slist *)> headerList(list, curl_slist_free_all);

    Answer answer;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which matters because the post runs on a
    // thread of its own.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // libcurl does not copy the body here, so it must stay unchanged until curl_easy_perform
    // returns.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "vlywallet-crash/1.0");
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &discardAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    // Progress calls are off by default; without this line checkCancel would never run.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &checkCancel);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(&cancel));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && status != 0)) {
        result.status = status;
    } else {
        // The status stays 0 here even if a status line came before the transfer broke off, so
        // noAnswer() holds for every failure that takes this branch.
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    }
    return result;
}

} // namespace vlywallet::crashreport
