#pragma once

#include <QString>

namespace vlywallet::config {

/// Where crash reports go: key `CrashReport/Dsn` of the settings file. The file is read on every
/// call and never written.
class CrashReportSettings
{
public:
    CrashReportSettings() = delete;

    static constexpr const char *kDsnKey = "CrashReport/Dsn";

    /// The crash server's DSN without surrounding blanks; empty, which sends nothing, when the
    /// file or the key is missing or the file is not a regular file.
    static QString Dsn();
};

} // namespace vlywallet::config
