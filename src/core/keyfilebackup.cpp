#include "core/keyfilebackup.h"

#include "common/datafolder.h"
#include "common/log/log.h"
#include "common/privatefile.h"

#include <QFileInfo>

namespace vlywallet {

QString KeyFileBackup::BackupPath(const QString &keyFilePath, const QDateTime &at)
{
    return DataFolder::KeyFileBackupPath(keyFilePath, at);
}

std::optional<QString> KeyFileBackup::Keep(const QString &keyFilePath, const QByteArray &content,
                                           const QDateTime &at)
{
    const QString path = BackupPath(keyFilePath, at);
    const QString name = QFileInfo(path).fileName();
    // Made now, or kept already, e.g. by a save of this second whose own write then failed.
    if (CreatePrivateFile(path, content) || ReadRegularFile(path, content.size() + 1) == content) {
        LOGI << "The replaced key file is kept as " << name;
        return path;
    }
    LOGE << "Could not keep the key file as " << name << "; the key file is not replaced";
    return std::nullopt;
}

} // namespace vlywallet
