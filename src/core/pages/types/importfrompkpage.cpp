/*
 * Takes a private key as text in one of two lengths, makes it the held key and hands the outcome
 * on to be saved under a password. The property setters only store their text; the key changes in
 * `isPrivateKeyValid`, which `saveWalletFile` calls first.
 */
#include "importfrompkpage.h"

#include "core/keygenerator.h"
#include "walletpagesteps.h"

namespace vlywallet {

namespace {

constexpr int kHexKeyLength = 64;
constexpr int kPrivateKeyTextLength = 56;

} // namespace

ImportFromPkPage::ImportFromPkPage(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(parent != nullptr, "ImportFromPkPage", "parent must not be null");
}

QString ImportFromPkPage::privateKey() const
{
    return m_privateKey;
}

void ImportFromPkPage::setPrivateKey(const QString &privateKey)
{
    m_privateKey = privateKey;
    Q_EMIT privateKeyChanged();
}

QString ImportFromPkPage::password() const
{
    return m_password;
}

void ImportFromPkPage::setPassword(const QString &password)
{
    m_password = password;
    Q_EMIT passwordChanged();
}

bool ImportFromPkPage::isPrivateKeyValid(QVariant privateKey)
{
    const QString text = privateKey.toString();
    // Nothing is trimmed: 64 characters plus a trailing space make 65 and are refused before the
    // key generator sees them.
    if (text.size() != kHexKeyLength && text.size() != kPrivateKeyTextLength)
        return false;
    return walletpages::SetKeyFromText(text, &KeyGenerator::InitPrivateKey);
}

bool ImportFromPkPage::isPasswordValid(QVariant password)
{
    return walletpages::IsPasswordLongEnough(password.toString());
}

bool ImportFromPkPage::saveWalletFile()
{
    // A refusal does not return here; `accepted` goes along with the error text, so both outcomes
    // take the same path.
    const bool accepted = isPrivateKeyValid(m_privateKey);
    return walletpages::SaveImportedKey(*this, accepted, QStringLiteral("Private key is invalid!"),
                                        m_password);
}

} // namespace vlywallet
