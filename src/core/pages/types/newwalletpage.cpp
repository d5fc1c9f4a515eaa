#include "newwalletpage.h"

#include "common/log/log.h"
#include "common/securetypes.h"
#include "core/keyfile.h"
#include "core/keygenerator.h"
#include "walletpagesteps.h"

namespace vlywallet {

NewWalletPage::NewWalletPage(QObject *parent)
    : QObject(parent)
{
    KeyGenerator &keys = KeyGenerator::Instance();
    if (keys.InitNew()) {
        LOGV << "Entropy initialized successfully!";
    } else {
        LOGF << "Failed to init entropy";
        // No key was set, so there is no phrase to ask for.
        LOGF << "Failed to create mnemonic!";
        return;
    }

    secure_string_t phrase = keys.GetMnemonic();
    if (phrase.empty()) {
        LOGF << "Failed to create mnemonic!";
        return;
    }
    setMnemonic(QString::fromStdString(phrase));
    Wipe(phrase);
}

bool NewWalletPage::walletFileCreated() const
{
    return m_walletFileCreated;
}

void NewWalletPage::setWalletFileCreated(bool created)
{
    m_walletFileCreated = created;
    Q_EMIT walletFileCreatedChanged();
}

QString NewWalletPage::mnemonic() const
{
    return m_mnemonic;
}

void NewWalletPage::setMnemonic(const QString &mnemonic)
{
    m_mnemonic = mnemonic;
    Q_EMIT mnemonicChanged();
}

QString NewWalletPage::password() const
{
    return m_password;
}

void NewWalletPage::setPassword(const QString &password)
{
    m_password = password;
    Q_EMIT passwordChanged();
}

void NewWalletPage::createNewWallet()
{
    // The phrase on the screen is the one the user wrote down, so the saved key must be its key
    // even when an import page has set another key in between. A phrase that no longer decodes
    // saves nothing and leaves an existing key file alone.
    const bool keySet
        = !m_mnemonic.isEmpty() && walletpages::SetKeyFromText(m_mnemonic, &KeyGenerator::InitMnemonic);

    m_walletFileCreated = keySet && KeyFile::CreateKeyFile(true) && KeyFile::SaveNewKeyFile(m_password, true);
    Q_EMIT walletFileCreatedChanged();

    if (m_walletFileCreated) {
        LOGV << "New wallet file created";
        Q_EMIT OpenMainMenu();
    } else {
        LOGF << "Failed to save/create wallet file!";
        Q_EMIT error(QStringLiteral("Failed to save wallet file!"));
    }
}

} // namespace vlywallet
