/*
 * Holds the steps behind the wallet pages: a typed key reaches the key generator through a wiped
 * copy, and an accepted key is saved to the default file once the password is long enough.
 */
#include "walletpagesteps.h"

#include "core/keyfile.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vlywallet::walletpages {

QString DefaultKeyFilePath()
{
    return KeyFile::GetKeyFilePath();
}

bool IsPasswordLongEnough(const QString &password)
{
    // Eight units fail and nine pass; a character outside the Basic Multilingual Plane counts as
    // two.
    return password.size() >= kMinimumPasswordLength;
}

bool SetKeyFromText(const QString &text, KeyFromText setKey)
{
    secure_string_t utf8 = text.toStdString();
    // Declared after the copy, so it is destroyed first and wipes the bytes while they still
    // exist, even if the setter throws.
    const WipeOnExit wipe(utf8);
    return (KeyGenerator::Instance().*setKey)(utf8);
}

QString SaveAcceptedKey(bool keyAccepted, const QString &invalidKeyText, const QString &password)
{
    if (!keyAccepted)
        return invalidKeyText;
    // The text below repeats the value of kMinimumPasswordLength, so the two must change together.
    if (!IsPasswordLongEnough(password))
        return QStringLiteral("Password must be at least 9 symbols long!");
    if (!KeyFile::SaveNewKeyFile(password, true))
        return QStringLiteral("Failed to save wallet file!");
    return QString();
}

bool CopyToClipboard(const QVariant &data)
{
    // A QCoreApplication (or none) has no clipboard to write to.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->clear();
    clipboard->setText(data.toString());
    return true;
}

} // namespace vlywallet::walletpages
