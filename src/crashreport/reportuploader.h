#pragma once

#include "crashreport/dsn.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vlywallet::crashreport {

/// Sends pending reports from a thread of its own, oldest first, one envelope per report, and
/// deletes a report only once the server answered 2xx. The first report that gets no answer
/// at all ends the round (the server is unreachable); the rest wait for the next start.
class ReportUploader
{
public:
    /// The whole of one request, connecting included: a small envelope fits well within it,
    /// and it bounds how long stopping a busy sender can take.
    static constexpr long kRequestTimeoutMs = 5000;

    ReportUploader() = default;
    ReportUploader(const ReportUploader &) = delete;
    ReportUploader &operator=(const ReportUploader &) = delete;
    /// Stops a sender that still runs, as `finish` does without waiting first.
    ~ReportUploader();

    /// Starts sending; returns at once.
    void start(std::vector<std::string> reports, Dsn dsn);

    /// Waits at most limit for the sender to end; a sender still busy then has its transfer
    /// cut short and is waited for, which its request time-out bounds. True when it had ended
    /// within limit.
    bool finish(std::chrono::milliseconds limit);

private:
    struct Job;

    static void run(Job &job);

    std::shared_ptr<Job> m_job;
    std::thread m_thread;
};

} // namespace vlywallet::crashreport
