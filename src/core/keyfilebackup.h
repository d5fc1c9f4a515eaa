#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vlywallet {

/// The copy of a key file that another key is about to replace, kept beside it as
/// "<key file name>.<yyyyMMdd-hhmmss>.bak" (local time), owner-only, so that a wallet created
/// or imported over a funded one never loses the earlier key.
class KeyFileBackup
{
public:
    KeyFileBackup() = delete;

    /// The backup's path for the key file at keyFilePath made at `at`.
    [[nodiscard]] static QString BackupPath(const QString &keyFilePath, const QDateTime &at);
    /// Writes `content` (the key file's present bytes) to the backup for `at` and logs its file
    /// name. An existing backup of that second is never overwritten: when it holds other bytes
    /// nothing is kept and the result is empty, and the key file must then stay as it is.
    [[nodiscard]] static std::optional<QString> Keep(const QString &keyFilePath, const QByteArray &content,
                                                     const QDateTime &at);
};

} // namespace vlywallet
