#include "crashreport/reportuploader.h"

#include "crashreport/debuglog.h"
#include "crashreport/envelopebuilder.h"
#include "crashreport/httpposter.h"
#include "crashreport/reportreader.h"
#include "crashreport/timeformat.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <unistd.h>

namespace vlywallet::crashreport {

namespace {

std::string fileNameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Shared by the owner and the thread, so a thread that was let go never touches freed state.
struct ReportUploader::Job
{
    std::vector<std::string> reports;
    std::optional<Dsn> dsn;
    std::atomic<bool> cancel {false};
    std::mutex mutex;
    std::condition_variable ended;
    bool done {false};
};

ReportUploader::~ReportUploader()
{
    if (m_thread.joinable()) {
        // Never let it go: a sender left running would use libcurl and OpenSSL while the
        // process takes them down at exit.
        if (m_job) {
            m_job->cancel.store(true);
        }
        m_thread.join();
    }
}

void ReportUploader::start(std::vector<std::string> reports, Dsn dsn)
{
    // Lets go of a sender from an earlier start, since assigning to a joinable std::thread would
    // terminate the process.
    finish(std::chrono::milliseconds(0));
    m_job = std::make_shared<Job>();
    m_job->reports = std::move(reports);
    m_job->dsn = std::move(dsn);
    HttpPoster::initialise();
    // The lambda holds its own reference, which keeps the Job alive after finish or the destructor
    // drops m_job.
    m_thread = std::thread([job = m_job] {
        run(*job);
        // Setting done under the lock keeps the change from slipping between the waiter's test and
        // its sleep.
        std::lock_guard<std::mutex> lock(job->mutex);
        job->done = true;
        job->ended.notify_all();
    });
}

bool ReportUploader::finish(std::chrono::milliseconds limit)
{
    if (!m_thread.joinable()) {
        return true;
    }
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(m_job->mutex);
        done = m_job->ended.wait_for(lock, limit, [this] { return m_job->done; });
    }
    if (!done) {
        // The transfer stops at its next progress call, within its own time-out at the latest;
        // the report stays for the next start.
        m_job->cancel.store(true);
        DebugLog::line("sender still busy, cutting its transfer short");
    }
    m_thread.join();
    m_job.reset();
    return done;
}

void ReportUploader::run(Job &job)
{
    const Dsn &dsn = *job.dsn;
    const std::vector<std::string> headers = {
        "Content-Type: application/x-sentry-envelope",
        "X-Sentry-Auth: " + dsn.authHeader(),
    };
    std::size_t sent = 0;
    for (std::size_t i = 0; i < job.reports.size() && !job.cancel.load(); ++i) {
        const std::string &path = job.reports[i];
        const std::string name = fileNameOf(path);
        const std::optional<CrashReport> report = ReportReader::readFile(path);
        if (!report) {
            // Never sendable: a file under a report's name that is not a complete report.
            ::unlink(path.c_str());
            DebugLog::line("removed unreadable " + name);
            continue;
        }
        const std::string envelope = EnvelopeBuilder::build(*report, dsn.text(), NowMs());
        const HttpResult result
            = HttpPoster::post(dsn.envelopeUrl(), headers, envelope, kRequestTimeoutMs, job.cancel);
        if (result.succeeded()) {
            ::unlink(path.c_str());
            ++sent;
            DebugLog::line("sent " + name + " (HTTP " + std::to_string(result.status) + ")");
            continue;
        }
        if (result.noAnswer()) {
            DebugLog::line("kept " + name + ": " + result.error);
            DebugLog::line("server unreachable, " + std::to_string(job.reports.size() - i)
                           + " kept for the next start");
            return;
        }
        DebugLog::line("kept " + name + " (HTTP " + std::to_string(result.status) + ")");
    }
    DebugLog::line("sending done, " + std::to_string(sent) + " of " + std::to_string(job.reports.size())
                   + " sent");
}

} // namespace vlywallet::crashreport
