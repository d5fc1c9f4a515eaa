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
    static constexpr long kRequestTimeoutMs = 10000;

    ReportUploader() = default;
    ReportUploader(const ReportUploader &) = delete;
    ReportUploader &operator=(const ReportUploader &) = delete;
    /// Lets a still running sender go without waiting.
    ~ReportUploader();

    /// Starts sending; returns at once.
    void start(std::vector<std::string> reports, Dsn dsn);

    /// Waits at most limit for the sender to end; a sender still busy then is asked to stop
    /// and let go (its request time-out bounds it anyway). True when it had ended.
    bool finish(std::chrono::milliseconds limit);

private:
    struct Job;

    static void run(Job &job);

    std::shared_ptr<Job> m_job;
    std::thread m_thread;
};

} // namespace vlywallet::crashreport
