#pragma once

#include <QFile>
#include <QString>

/// The password-protected key file "vlywallet.keys" in the data folder: where it lives, whether
/// a file has its shape, and creating, loading (which sets the wallet's key) and saving it.
/// Stateless; every failure is false and nothing throws. A save writes a temporary file and
/// renames it over the key file, so a failed save leaves the earlier file as it was; before
/// another key replaces a valid key file, the old file is kept beside it as a backup (the only
/// thing logged: the backup's file name). The data folder is never created here.
class KeyFile
{
public:
    KeyFile() = delete;

    /// Home folder + "/.vlywallet", without a trailing separator.
    [[nodiscard]] static QString GetAppHomePath();
    /// The default key file: "vlywallet.keys" in the data folder.
    [[nodiscard]] static QString GetKeyFilePath();

    [[nodiscard]] static bool IsKeyFilePathValid(const QString &path);
    /// The file exists, opens and holds 97 bytes whose first ":" is at index 64.
    [[nodiscard]] static bool IsKeyFileValid(const QFile &file);

    /// Creates the default key file empty, owner-only. An existing one is left as it is: the
    /// result is then the overwrite flag.
    [[nodiscard]] static bool CreateKeyFile(bool overwrite);
    /// Loads the file at path and sets its key; a wrong password or a damaged file gives false
    /// and leaves the held key unchanged.
    [[nodiscard]] static bool LoadKeyFile(const QString &password, const QString &path);
    /// Saves the held key to the default key file under the password; a valid key file of
    /// another key is first kept as "vlywallet.keys.<yyyyMMdd-hhmmss>.bak".
    [[nodiscard]] static bool SaveNewKeyFile(const QString &password, bool overwrite);
    /// Sets the key from a phrase, then saves it as SaveNewKeyFile does.
    [[nodiscard]] static bool SaveRestoredKeyFile(const QString &password, const QString &phrase,
                                                  bool overwrite);
    /// Re-encrypts the default key file under a new password.
    [[nodiscard]] static bool ChangePassword(const QString &newPassword, const QString &oldPassword);
};
