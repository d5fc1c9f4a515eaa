/*
 * Joins the home folder and the log file's fixed place, then wires the process-wide logger to it.
 * Verbose has the highest severity number, so that maximum holds back none.
 */
#include "setuplogger.h"

#include "consolesink.h"
#include "filesink.h"
#include "logger.h"

#include <QStandardPaths>

namespace vlywallet {

QString logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/.vlywallet")
        + QStringLiteral("/vlywallet.log");
}

void SetupLogger()
{
    auto &logger = log::Logger::instance();
    logger.setMaxSeverity(log::Severity::Verbose);
    logger.addSink(std::make_shared<log::FileSink>(logFilePath().toStdString()));
    logger.addSink(std::make_shared<log::ConsoleSink>());
}

} // namespace vlywallet
