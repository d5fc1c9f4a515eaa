#include "common/datafolder.h"

#include <QDir>
#include <QStandardPaths>

namespace vlywallet {

QString DataFolder::Path()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QLatin1Char('/')
        + QLatin1String(kFolderName);
}

QString DataFolder::KeyFilePath()
{
    return QDir(Path()).filePath(QLatin1String(kKeyFileName));
}

QString DataFolder::LogFilePath()
{
    return Path() + QLatin1Char('/') + QLatin1String(kLogFileName);
}

QString DataFolder::CrashReportPath()
{
    return Path() + QLatin1Char('/') + QLatin1String(kCrashReportFolderName);
}

QString DataFolder::KeyFileBackupPath(const QString &keyFilePath, const QDateTime &at)
{
    return keyFilePath + QLatin1Char('.') + at.toString(QStringLiteral("yyyyMMdd-hhmmss"))
        + QStringLiteral(".bak");
}

} // namespace vlywallet
