#pragma once

#include <QDateTime>
#include <QString>

namespace vlywallet {

/// The wallet's data folder in the user's home folder and the names of what it holds. Every
/// part that reads or writes there takes its path from here. Nothing is created here.
class DataFolder
{
public:
    DataFolder() = delete;

    static constexpr const char *kFolderName = ".vlywallet";
    static constexpr const char *kKeyFileName = "vlywallet.keys";
    static constexpr const char *kCacheFileName = "vlywallet.db";
    static constexpr const char *kLogFileName = "vlywallet.log";
    static constexpr const char *kCrashReportFolderName = ".sentry-native";

    /// Home folder + "/.vlywallet", without a trailing separator.
    [[nodiscard]] static QString Path();
    /// The key file in the data folder.
    [[nodiscard]] static QString KeyFilePath();
    /// The log file in the data folder.
    [[nodiscard]] static QString LogFilePath();
    /// The crash reporter's state folder in the data folder.
    [[nodiscard]] static QString CrashReportPath();
    /// The copy kept of the key file at keyFilePath before another key replaces it:
    /// "<key file>.<yyyyMMdd-hhmmss>.bak" beside it, `at` in local time.
    [[nodiscard]] static QString KeyFileBackupPath(const QString &keyFilePath, const QDateTime &at);
};

} // namespace vlywallet
