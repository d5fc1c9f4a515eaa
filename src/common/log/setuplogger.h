#pragma once

#include <QString>

namespace vlywallet {

/// The log file of the data folder: home folder + "/.vlywallet/vlywallet.log".
QString logFilePath();

/// Makes the process-wide logger: maximum severity verbose, the file sink on logFilePath(),
/// then the console sink. The data folder must already exist; it is not created here.
void SetupLogger();

} // namespace vlywallet
