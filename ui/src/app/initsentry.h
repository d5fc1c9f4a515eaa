#pragma once

#include <QString>

namespace vlywallet {

/// The crash server's DSN from the settings file (`CrashReport/Dsn`); empty sends nothing.
QString crashReportDsn();

/// Starts crash reporting first of all; it also makes the data folder (owner only) when it is
/// missing. A reporter that fails to start leaves the wallet running without it.
void initSentry();

} // namespace vlywallet
