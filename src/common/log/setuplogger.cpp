/*
 * Connects the shared logger to its outputs; the log path is fixed here, but the file opens only
 * at the first line.
 */
#include "setuplogger.h"

#include "common/datafolder.h"
#include "consolesink.h"
#include "filesink.h"
#include "logger.h"

namespace vlywallet {

void SetupLogger()
{
    auto &logger = log::Logger::instance();
    logger.setMaxSeverity(log::Severity::Verbose);
    logger.addSink(std::make_shared<log::FileSink>(DataFolder::LogFilePath().toStdString()));
    logger.addSink(std::make_shared<log::ConsoleSink>());
}

} // namespace vlywallet
