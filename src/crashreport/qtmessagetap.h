#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

namespace vlywallet::crashreport {

class BreadcrumbLog;

/// The reporter's Qt message handler: keeps every message in the breadcrumb log, then hands it
/// on to the handler it replaced, so everything still reaches the console.
class QtMessageTap
{
public:
    QtMessageTap() = delete;

    /// Installs the handler (once) and starts recording into log, which must outlive the process.
    static void install(BreadcrumbLog &log);
    /// Stops recording and puts the replaced handler back. When another handler was installed
    /// on top meanwhile, that one stays and this one keeps passing messages on.
    static void uninstall();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
};

} // namespace vlywallet::crashreport
