/*
 * Prepares for a fatal signal in advance and, when one comes, writes a text report file from
 * within the handler. configure copies folder, release and event id into static storage and sets
 * the ready flag last; write does nothing until that flag is set. write names the file with
 * buildPath, lets writeBody fill it through a SignalSafeWriter and renames it once its contents
 * are on disk. Both sides share g_settings, so configure and reset must not run while a report is
 * being written.
 */
#include "crashreport/reportwriter.h"

#include "crashreport/breadcrumblog.h"
#include "crashreport/crashreport.h"
#include "crashreport/reportstore.h"
#include "crashreport/signalnames.h"
#include "crashreport/signalsafewriter.h"

#include <climits>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <ucontext.h>
#include <unistd.h>

namespace vlywallet::crashreport {

namespace {

// The 96 bytes kept back leave room in a PATH_MAX buffer for what buildPath adds after the folder:
// slash, prefix, two numbers, dash and suffix.
constexpr std::size_t kMaxFolderLength = PATH_MAX - 96;
constexpr std::size_t kReleaseCapacity = 256;
constexpr std::size_t kEventIdCapacity = 40;
constexpr int kMaxFrames = 128;

// Filled before the handler is installed, read only by the handler.
struct Settings
{
    bool ready {false};
    bool debug {false};
    char folder[kMaxFolderLength + 1] {};
    char release[kReleaseCapacity] {};
    char eventId[kEventIdCapacity] {};
    // Borrowed, not copied: the log must stay alive until reset drops the pointer or configure
    // replaces it.
    const BreadcrumbLog *breadcrumbs {nullptr};
};
Settings g_settings;

// Scratch space of the one thread that writes a report (the guard lets only one in), kept
// out of the alternate signal stack.
char g_temporaryPath[PATH_MAX];
char g_finalPath[PATH_MAX];
void *g_frames[kMaxFrames];
Breadcrumb g_crumb;

// Cuts the text to capacity - 1 bytes and turns control bytes into '?'. The report is made of
// lines, so a line feed inside a release would otherwise start a line of its own: "1.2", line
// feed, "beta" becomes "1.2?beta".
void copyLine(const std::string &from, char *to, std::size_t capacity)
{
    std::size_t used = 0;
    for (const char c : from) {
        if (used + 1 >= capacity) {
            break;
        }
        // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed and would
        // be replaced too.
        to[used++] = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    to[used] = '\0';
}

// Joins folder, "/", prefix, time, "-", pid and suffix into out.
void buildPath(char *out, const char *prefix, long long time, long long pid, const char *suffix) noexcept
{
    std::size_t used = 0;
    auto append = [&](const char *text, std::size_t length) {
        // The + 1 keeps a byte free for the terminator; a path that is too long is cut, not
        // written past the buffer.
        for (std::size_t i = 0; i < length && used + 1 < PATH_MAX; ++i) {
            out[used++] = text[i];
        }
    };
    auto appendText = [&](const char *text) { append(text, std::strlen(text)); };
    char digits[SignalSafeWriter::kNumberCapacity];
    appendText(g_settings.folder);
    appendText("/");
    appendText(prefix);
    // The digits carry no terminator, so they go through append with their length and not through
    // appendText.
    append(digits, SignalSafeWriter::formatNumber(time, digits));
    appendText("-");
    append(digits, SignalSafeWriter::formatNumber(pid, digits));
    appendText(suffix);
    out[used] = '\0';
}

// Reads the instruction pointer at which the signal struck from the saved registers. False, with
// pc untouched, for a null context or another processor type; the report then has no pc line.
bool programCounter(const void *ucontext, unsigned long long &pc) noexcept
{
    if (ucontext == nullptr) {
        return false;
    }
    const auto *context = static_cast<const ucontext_t *>(ucontext);
#if defined(__x86_64__)
    pc = static_cast<unsigned long long>(context->uc_mcontext.gregs[REG_RIP]);
    return true;
#elif defined(__i386__)
    pc = static_cast<unsigned long long>(context->uc_mcontext.gregs[REG_EIP]);
    return true;
#elif defined(__aarch64__)
    pc = static_cast<unsigned long long>(context->uc_mcontext.pc);
    return true;
#else
    (void)context;
    return false;
#endif
}

// Writes one "key value" line per fact, then the frames, the breadcrumbs and a closing "end".
// Optional lines are left out, not written empty: without info there is neither code nor address.
// Write errors are not checked here; the writer remembers them for the flush in write.
void writeBody(SignalSafeWriter &out, int fd, int signalNumber, const siginfo_t *info, const void *ucontext,
               long long time, long long pid) noexcept
{
    out.text(kReportFirstLine);
    out.text("\nevent_id ");
    out.text(g_settings.eventId);
    out.text("\nsignal ");
    out.number(signalNumber);
    out.character(' ');
    out.text(SignalName(signalNumber));
    if (info != nullptr) {
        out.text("\ncode ");
        out.number(info->si_code);
        if (SignalHasFaultAddress(signalNumber, info->si_code)) {
            out.text("\naddress ");
            out.unsignedNumber(reinterpret_cast<unsigned long long>(info->si_addr));
        }
    }
    unsigned long long pc = 0;
    if (programCounter(ucontext, pc)) {
        out.text("\npc ");
        out.unsignedNumber(pc);
    }
    out.text("\ntime ");
    out.number(time);
    out.text("\npid ");
    out.number(pid);
    out.text("\nrelease ");
    out.text(g_settings.release);
    out.character('\n');

    const int frameCount = ::backtrace(g_frames, kMaxFrames);
    for (int i = 0; i < frameCount; ++i) {
        out.text("frame ");
        // The next call bypasses the writer's buffer, so "frame " and all text before it must
        // reach the file first, or the symbol would land ahead of its own label.
        out.flush();
        // Writes the symbol line and its line feed straight to the file.
        ::backtrace_symbols_fd(&g_frames[i], 1, fd);
    }

    if (const BreadcrumbLog *log = g_settings.breadcrumbs) {
        const std::uint64_t count = log->count();
        // Ordinals keep counting up while the log holds only the last kCapacity entries. With a
        // capacity of 100 and a count of 250, the loop runs from 150 to 249, oldest first.
        const std::uint64_t first = count > BreadcrumbLog::kCapacity ? count - BreadcrumbLog::kCapacity : 0;
        for (std::uint64_t ordinal = first; ordinal < count; ++ordinal) {
            // An entry that cannot be read is skipped, so one bad crumb does not cost the rest of
            // the report.
            if (!log->read(ordinal, g_crumb)) {
                continue;
            }
            out.text("crumb ");
            out.text(BreadcrumbLevelName(g_crumb.level));
            out.character(' ');
            out.number(g_crumb.timeMs);
            out.character(' ');
            out.bytes(g_crumb.text, g_crumb.length);
            out.character('\n');
        }
    }
    out.text("end\n");
}

} // namespace

bool ReportWriter::configure(const std::string &folder, const std::string &release,
                             const std::string &eventId, const BreadcrumbLog *breadcrumbs, bool debug)
{
    // Cleared first, so a call that fails leaves write switched off even if an earlier one had
    // succeeded.
    g_settings.ready = false;
    if (folder.empty() || folder.size() > kMaxFolderLength) {
        return false;
    }
    std::memcpy(g_settings.folder, folder.data(), folder.size());
    g_settings.folder[folder.size()] = '\0';
    copyLine(release, g_settings.release, kReleaseCapacity);
    copyLine(eventId, g_settings.eventId, kEventIdCapacity);
    g_settings.breadcrumbs = breadcrumbs;
    g_settings.debug = debug;

    // The first backtrace loads the unwinder (and may allocate); do it now, not in a crash.
    void *warmUp[2];
    (void)::backtrace(warmUp, 2);

    g_settings.ready = true;
    return true;
}

void ReportWriter::reset() noexcept
{
    // With the flag off, write returns before it looks at the log.
    g_settings.ready = false;
    g_settings.breadcrumbs = nullptr;
}

bool ReportWriter::write(int signalNumber, const siginfo_t *info, const void *ucontext) noexcept
{
    if (!g_settings.ready) {
        return false;
    }
    const auto time = static_cast<long long>(::time(nullptr));
    const auto pid = static_cast<long long>(::getpid());
    buildPath(g_temporaryPath, ReportStore::kTemporaryPrefix, time, pid, ReportStore::kTemporarySuffix);
    buildPath(g_finalPath, ReportStore::kReportPrefix, time, pid, ReportStore::kReportSuffix);

    // Mode 0600 lets only the owner read the report. O_TRUNC drops what an earlier attempt may
    // have left under the same name.
    const int fd = ::open(g_temporaryPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    SignalSafeWriter out(fd);
    writeBody(out, fd, signalNumber, info, ucontext, time, pid);
    bool complete = out.flush();
    // The call stands before "&& complete" so that it runs even after an earlier failure; the same
    // order below makes sure the descriptor is closed.
    complete = ::fsync(fd) == 0 && complete;
    complete = ::close(fd) == 0 && complete;
    // Only a whole report gets the name that the next start looks for.
    if (!complete || ::rename(g_temporaryPath, g_finalPath) != 0) {
        ::unlink(g_temporaryPath);
        complete = false;
    }
    if (g_settings.debug) {
        SignalSafeWriter err(STDERR_FILENO);
        err.text("crashreport: ");
        err.text(SignalName(signalNumber));
        err.text(complete ? ", report written\n" : ", report could not be written\n");
        err.flush();
    }
    return complete;
}

} // namespace vlywallet::crashreport
