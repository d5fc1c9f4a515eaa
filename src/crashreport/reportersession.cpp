/*
 * Runs the life of the crash reporter, with start and stop serialised by one mutex. Starting
 * prepares the state folder, configures the report writer, hooks Qt messages and fatal signals,
 * and only then deals with the reports already in the folder. Stopping takes the hooks away before
 * it resets the writer and ends the sender. No sender exists unless there is a usable DSN and at
 * least one report.
 */
#include "crashreport/reportersession.h"

#include "crashreport/breadcrumblog.h"
#include "crashreport/debuglog.h"
#include "crashreport/dsn.h"
#include "crashreport/envelopebuilder.h"
#include "crashreport/fatalsignalguard.h"
#include "crashreport/qtmessagetap.h"
#include "crashreport/reporteroptions.h"
#include "crashreport/reportstore.h"
#include "crashreport/reportuploader.h"
#include "crashreport/reportwriter.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace vlywallet::crashreport {

namespace {

std::mutex g_sessionMutex;
bool g_running = false;
// Set only while there was something to send. If it is still set at process exit, its destructor
// cancels the transfer and joins the thread.
std::unique_ptr<ReportUploader> g_uploader;

// Never freed: Qt may still log through a chained handler while the process exits.
BreadcrumbLog &breadcrumbs()
{
    static auto *log = new BreadcrumbLog();
    return *log;
}

// Falls back to the path as given when it cannot be resolved.
std::string absolute(const std::string &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// A DSN of blanks is no DSN; the parser trims a real one itself.
bool isBlank(const std::string &text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Called with g_sessionMutex held, since it sets g_uploader. Nothing that goes wrong here makes
// start fail: without a usable DSN the reports simply stay in the folder.
void handlePending(const std::string &folder, const std::string &dsnText)
{
    const ReportStore store(folder);
    store.removeStaleTemporaries();
    // Also with a crash server: one that never takes them must not let reports pile up.
    const std::size_t removed = store.keepNewest(ReporterSession::kKeptReports);
    std::vector<std::string> pending = store.pendingReports();
    // The removed reports are added back to show how many were found: with 13 files, 3 are
    // removed, 10 stay pending and the line says 13.
    DebugLog::line(std::to_string(pending.size() + removed) + " pending reports");
    if (removed > 0) {
        DebugLog::line("kept the newest " + std::to_string(pending.size()) + ", removed "
                       + std::to_string(removed) + " older");
    }

    if (isBlank(dsnText)) {
        if (!pending.empty()) {
            DebugLog::line("no DSN, nothing sent; " + std::to_string(pending.size()) + " reports kept");
        }
        return;
    }
    std::optional<Dsn> dsn = Dsn::parse(dsnText);
    if (!dsn) {
        DebugLog::line("DSN not understood, nothing sent; " + std::to_string(pending.size())
                       + " reports kept");
        return;
    }
    if (pending.empty()) {
        return;
    }
    DebugLog::line("sending " + std::to_string(pending.size()) + " reports to " + dsn->origin() + " project "
                   + dsn->projectId());
    g_uploader = std::make_unique<ReportUploader>();
    g_uploader->start(std::move(pending), std::move(*dsn));
}

// The caller must hold g_sessionMutex. The signal handlers go first, because they rely on the
// writer that is reset two steps later.
void stopLocked()
{
    FatalSignalGuard::uninstall();
    QtMessageTap::uninstall();
    ReportWriter::reset();
    if (g_uploader) {
        // This may block beyond the grace time, as finish joins the thread even after cutting the
        // transfer short, and the mutex stays held meanwhile.
        g_uploader->finish(std::chrono::milliseconds(ReporterSession::kStopGraceMs));
        g_uploader.reset();
    }
    g_running = false;
}

} // namespace

int ReporterSession::start(const sentry_options_s &options)
{
    std::lock_guard<std::mutex> lock(g_sessionMutex);
    // The old session ends before the new options are tried, so a failure further down leaves no
    // session running.
    if (g_running) {
        stopLocked();
    }
    DebugLog::setEnabled(options.debug);

    std::string error;
    if (!ReportStore::createFolder(options.databasePath, error)) {
        DebugLog::line("not started, state folder: " + error);
        return -1;
    }
    // Resolved only after the folder exists, because realpath fails on a missing path. An absolute
    // path keeps working if the process changes its working directory.
    const std::string folder = absolute(options.databasePath);
    if (!ReportWriter::configure(folder, options.release, EnvelopeBuilder::newEventId(), &breadcrumbs(),
                                 options.debug)) {
        DebugLog::line("not started, state folder path too long");
        return -1;
    }
    QtMessageTap::install(breadcrumbs());
    // Comes after the writer is configured, so a signal caught right away already has a folder to
    // report to. On failure the two earlier steps are undone.
    if (!FatalSignalGuard::install()) {
        QtMessageTap::uninstall();
        ReportWriter::reset();
        DebugLog::line("not started, signal handlers could not be installed");
        return -1;
    }
    g_running = true;
    DebugLog::line("started, reports go to " + folder);
    handlePending(folder, options.dsn);
    return 0;
}

int ReporterSession::stop()
{
    std::lock_guard<std::mutex> lock(g_sessionMutex);
    if (!g_running) {
        return -1;
    }
    stopLocked();
    DebugLog::line("closed");
    return 0;
}

} // namespace vlywallet::crashreport
