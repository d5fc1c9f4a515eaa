/*
 * Turns a typed recovery phrase into the wallet's held key and hands the outcome on to be saved
 * under a password. The setters keep both texts until `saveWalletFile` reads them. Checking and
 * setting the key are one step, so a check alone can already replace the held key.
 */
#include "importfrommnemonicpage.h"

#include "core/keygenerator.h"
#include "walletpagesteps.h"

namespace vlywallet {

namespace {

constexpr int kPhraseWords = 24;

} // namespace

ImportFromMnemonicPage::ImportFromMnemonicPage(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(parent != nullptr, "ImportFromMnemonicPage", "parent must not be null");
}

QString ImportFromMnemonicPage::mnemonic() const
{
    return m_mnemonic;
}

void ImportFromMnemonicPage::setMnemonic(const QString &mnemonic)
{
    m_mnemonic = mnemonic;
    Q_EMIT mnemonicChanged();
}

QString ImportFromMnemonicPage::password() const
{
    return m_password;
}

void ImportFromMnemonicPage::setPassword(const QString &password)
{
    m_password = password;
    Q_EMIT passwordChanged();
}

bool ImportFromMnemonicPage::isMnemonicValid(QVariant mnemonic)
{
    // A variant without text gives an empty string, which splits into one empty part and fails the
    // count.
    const QString text = mnemonic.toString();
    // Empty parts count, so a leading, trailing or double space is refused before the word
    // list is consulted.
    if (text.split(QLatin1Char(' '), Qt::KeepEmptyParts).size() != kPhraseWords)
        return false;
    return walletpages::SetKeyFromText(text, &KeyGenerator::InitMnemonic);
}

bool ImportFromMnemonicPage::isPasswordValid(QVariant password)
{
    return walletpages::IsPasswordLongEnough(password.toString());
}

bool ImportFromMnemonicPage::saveWalletFile()
{
    // The check runs again here because it also sets the key, which must match the current
    // `m_mnemonic` before anything is saved.
    const bool accepted = isMnemonicValid(m_mnemonic);
    return walletpages::SaveImportedKey(*this, accepted, QStringLiteral("Mnemonic is invalid!"), m_password);
}

} // namespace vlywallet
