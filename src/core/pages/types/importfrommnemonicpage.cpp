/*
 * Turns a typed recovery phrase into the held key and a saved key file. `isMnemonicValid` counts
 * the words and then hands the phrase to the shared `KeyGenerator`, so the check itself sets the
 * key. `saveWalletFile` runs that check again on the stored phrase and passes the result with the
 * password to the common save step, where an empty text means success.
 */
#include "importfrommnemonicpage.h"

#include "common/securetypes.h"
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
    const QString text = mnemonic.toString();
    // Empty parts count, so a leading, trailing or double space is refused before the word
    // list is consulted.
    if (text.split(QLatin1Char(' '), Qt::KeepEmptyParts).size() != kPhraseWords)
        return false;
    secure_string_t phrase = text.toStdString();
    const bool accepted = KeyGenerator::Instance().InitMnemonic(phrase);
    // The verdict is held in `accepted` so that this copy is wiped before the return whether or
    // not the phrase was taken.
    Wipe(phrase);
    return accepted;
}

bool ImportFromMnemonicPage::isPasswordValid(QVariant password)
{
    return walletpages::IsPasswordLongEnough(password.toString());
}

bool ImportFromMnemonicPage::saveWalletFile()
{
    // The check is an argument, so it runs before `SaveAcceptedKey` is entered: the phrase's key
    // is already the held one when that call returns a failure for a later step.
    const QString failure = walletpages::SaveAcceptedKey(isMnemonicValid(m_mnemonic),
                                                         QStringLiteral("Mnemonic is invalid!"), m_password);
    if (!failure.isEmpty()) {
        Q_EMIT error(failure);
        return false;
    }
    Q_EMIT OpenMainMenu();
    return true;
}

} // namespace vlywallet
