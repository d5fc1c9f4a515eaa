/*
 * Loads a key file into the wallet for two uses that share one path: an empty `m_fileUrl` selects
 * the default location, and any other value counts as an import. `isKeyFileOpened` checks the
 * file's shape, loads it with `m_password` and, for an import, writes the loaded key to the
 * default location. The first step that fails ends the run with one `error`.
 */
#include "importfromfilepage.h"

#include "core/keyfile.h"
#include "walletpagesteps.h"

namespace vlywallet {

ImportFromFilePage::ImportFromFilePage(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(parent != nullptr, "ImportFromFilePage", "parent must not be null");
}

QUrl ImportFromFilePage::fileUrl() const
{
    return m_fileUrl;
}

void ImportFromFilePage::setFileUrl(const QUrl &fileUrl)
{
    m_fileUrl = fileUrl;
    Q_EMIT fileUrlChanged();
}

QString ImportFromFilePage::password() const
{
    return m_password;
}

void ImportFromFilePage::setPassword(const QString &password)
{
    m_password = password;
    Q_EMIT passwordChanged();
}

bool ImportFromFilePage::haveKeyFileInDefaultLocation()
{
    return KeyFile::IsKeyFilePathValid(walletpages::DefaultKeyFilePath());
}

bool ImportFromFilePage::isKeyFileOpened()
{
    const bool chosenFile = !m_fileUrl.isEmpty();
    // `toLocalFile` gives an empty path for a URL that is not a local file, so such a choice goes
    // to the shape check as an empty path and does not fall back to the default file.
    const QString path = chosenFile ? m_fileUrl.toLocalFile() : walletpages::DefaultKeyFilePath();

    if (!KeyFile::IsKeyFilePathValid(path)) {
        Q_EMIT error(QStringLiteral("Key file is invalid!"));
        return false;
    }
    // The shape was accepted above, so a failed load is reported as a wrong password whatever its
    // cause.
    if (!KeyFile::LoadKeyFile(m_password, path)) {
        Q_EMIT error(QStringLiteral("Password is invalid!"));
        return false;
    }
    // An imported file becomes the wallet's own key file; the loaded key stays held even when
    // that fails.
    if (chosenFile && !KeyFile::SaveNewKeyFile(m_password, true)) {
        Q_EMIT error(QStringLiteral("Failed to save imported keyfile!"));
        return false;
    }
    Q_EMIT OpenMainMenu();
    return true;
}

} // namespace vlywallet
