#include "crashreport/qtmessagetap.h"

#include "crashreport/breadcrumblog.h"
#include "crashreport/timeformat.h"

#include <QByteArray>
#include <QString>

#include <atomic>

namespace vlywallet::crashreport {

namespace {

std::atomic<BreadcrumbLog *> g_log {nullptr};
std::atomic<QtMessageHandler> g_previous {nullptr};
// True while this handler is part of Qt's chain (installed and not yet replaced by restoring).
std::atomic<bool> g_inChain {false};

BreadcrumbLevel levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return BreadcrumbLevel::Debug;
    case QtInfoMsg:
        return BreadcrumbLevel::Info;
    case QtWarningMsg:
        return BreadcrumbLevel::Warning;
    case QtCriticalMsg:
        return BreadcrumbLevel::Error;
    case QtFatalMsg:
        return BreadcrumbLevel::Fatal;
    }
    return BreadcrumbLevel::Debug;
}

} // namespace

void QtMessageTap::install(BreadcrumbLog &log)
{
    g_log.store(&log);
    if (!g_inChain.exchange(true)) {
        g_previous.store(qInstallMessageHandler(&QtMessageTap::handle));
    }
}

void QtMessageTap::uninstall()
{
    g_log.store(nullptr);
    if (!g_inChain.load()) {
        return;
    }
    const QtMessageHandler current = qInstallMessageHandler(g_previous.load());
    if (current != &QtMessageTap::handle) {
        // Someone installed a handler over this one: leave theirs in place; this one stays
        // in their chain as a plain pass-through.
        qInstallMessageHandler(current);
        return;
    }
    g_inChain.store(false);
}

void QtMessageTap::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Recorded first: a fatal message aborts inside the next handler.
    if (BreadcrumbLog *log = g_log.load()) {
        const QByteArray text = message.toUtf8();
        log->record(levelOf(type), NowMs(), text.constData(), static_cast<std::size_t>(text.size()));
    }
    if (const QtMessageHandler previous = g_previous.load()) {
        previous(type, context, message);
    }
}

} // namespace vlywallet::crashreport
