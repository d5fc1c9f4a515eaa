#pragma once

namespace vlywallet {

/// Makes the process-wide logger: maximum severity verbose, the file sink on
/// DataFolder::LogFilePath(), then the console sink. The data folder must already exist; it is
/// not created here.
void SetupLogger();

} // namespace vlywallet
