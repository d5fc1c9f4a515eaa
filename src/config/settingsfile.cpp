/*
 * Checks what stands at the settings path before handing it to QSettings.
 */
#include "settingsfile.h"

#include "common/log/log.h"

#include <QFileInfo>

namespace vlywallet::config {

std::unique_ptr<QSettings> SettingsFile::Open()
{
    const QString path = QString::fromLatin1(kPath);
    const QFileInfo info(path);
    // This must come before QSettings is built, because its constructor already reads an existing
    // file.
    if (info.exists() && !info.isFile()) {
        LOGW << "Settings file " << kPath << " is not a regular file; using the defaults";
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace vlywallet::config
