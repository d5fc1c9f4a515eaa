#include "core/keyfile.h"

#include "common/datafolder.h"
#include "common/privatefile.h"
#include "common/securetypes.h"
#include "core/entropycryptor.h"
#include "core/keyfilebackup.h"
#include "core/keygenerator.h"

#include <QDateTime>
#include <QFileInfo>

#include <exception>

using vlywallet::EntropyCryptor;
using vlywallet::KeyFileBackup;
using vlywallet::KeyGenerator;
using vlywallet::secure_bytes_t;
using vlywallet::secure_string_t;
using vlywallet::Wipe;

namespace {

/// A password or phrase as UTF-8, wiped when it goes out of scope.
class Utf8Secret
{
public:
    explicit Utf8Secret(const QString &text)
        : m_text(text.toStdString())
    {
    }
    ~Utf8Secret() { Wipe(m_text); }
    Utf8Secret(const Utf8Secret &) = delete;
    Utf8Secret &operator=(const Utf8Secret &) = delete;

    const secure_string_t &text() const { return m_text; }

private:
    secure_string_t m_text;
};

// A key file of another key at path is kept as a backup before anything replaces it; the same
// key (under any password) needs no copy. False when a needed backup could not be made.
bool keepOtherKey(const QString &path, const secure_bytes_t &key)
{
    const std::optional<QByteArray> present = EntropyCryptor::ReadHead(path);
    if (!present || !EntropyCryptor::HasKeyFileShape(*present)) {
        return true; // nothing, or nothing that a key could be read from
    }
    // The check value tells the keys apart without the password.
    if (EntropyCryptor::HoldsKey(*present, key)) {
        return true;
    }
    return KeyFileBackup::Keep(path, *present, QDateTime::currentDateTime()).has_value();
}

bool saveEntropyTo(const QString &path, const QString &password)
{
    try {
        secure_bytes_t key = KeyGenerator::Instance().GetEntropy();
        const bool saved = keepOtherKey(path, key)
            && EntropyCryptor::SaveEntropy(key, QFile(path), Utf8Secret(password).text());
        Wipe(key);
        return saved;
    } catch (const std::exception &) {
        // No key held yet, or the cipher failed: nothing is written.
        return false;
    }
}

} // namespace

QString KeyFile::GetAppHomePath()
{
    return vlywallet::DataFolder::Path();
}

QString KeyFile::GetKeyFilePath()
{
    return vlywallet::DataFolder::KeyFilePath();
}

bool KeyFile::IsKeyFilePathValid(const QString &path)
{
    return IsKeyFileValid(QFile(path));
}

bool KeyFile::IsKeyFileValid(const QFile &file)
{
    if (!file.exists()) {
        return false;
    }
    // ReadHead gives at most 98 bytes, so a longer file fails the length test of 97, just as the
    // empty file from CreateKeyFile does.
    const std::optional<QByteArray> content = EntropyCryptor::ReadHead(file.fileName());
    return content && EntropyCryptor::HasKeyFileShape(*content);
}

bool KeyFile::CreateKeyFile(bool overwrite)
{
    const QString path = GetKeyFilePath();
    // An existing key file is never emptied: the save that follows replaces it whole, and keeps
    // a backup when it held another key.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        return overwrite;
    }
    return vlywallet::CreatePrivateFile(path, QByteArray());
}

bool KeyFile::LoadKeyFile(const QString &password, const QString &path)
{
    const QFile file(path);
    if (!file.exists()) {
        return false;
    }
    secure_bytes_t key;
    // The generator gets the bytes only after their hash has matched the stored check value.
    const bool loaded = EntropyCryptor::LoadEntropy(key, file, Utf8Secret(password).text())
        && KeyGenerator::Instance().InitPrivateKey(key);
    Wipe(key);
    return loaded;
}

bool KeyFile::SaveNewKeyFile(const QString &password, bool overwrite)
{
    const QString path = GetKeyFilePath();
    if (!overwrite && QFile::exists(path)) {
        return false;
    }
    return saveEntropyTo(path, password);
}

bool KeyFile::SaveRestoredKeyFile(const QString &password, const QString &phrase, bool overwrite)
{
    const QString path = GetKeyFilePath();
    // Refusing before InitMnemonic means that an existing file leaves the held key as it was.
    if (!overwrite && QFile::exists(path)) {
        return false;
    }
    if (!KeyGenerator::Instance().InitMnemonic(Utf8Secret(phrase).text())) {
        return false;
    }
    return saveEntropyTo(path, password);
}

bool KeyFile::ChangePassword(const QString &newPassword, const QString &oldPassword)
{
    const QFile file(GetKeyFilePath());
    secure_bytes_t key;
    const bool changed = EntropyCryptor::LoadEntropy(key, file, Utf8Secret(oldPassword).text())
        && EntropyCryptor::SaveEntropy(key, file, Utf8Secret(newPassword).text());
    Wipe(key);
    return changed;
}
