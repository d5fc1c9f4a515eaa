#pragma once

#include <QObject>
#include <QString>

namespace vlywallet {

/// The create-wallet screen's object: makes a fresh key with its recovery phrase when it is
/// built, and saves that key to the default key file under the chosen password.
class NewWalletPage : public QObject
{
    Q_OBJECT
    /// Whether the last `createNewWallet` wrote the key file.
    Q_PROPERTY(bool walletFileCreated READ walletFileCreated WRITE setWalletFileCreated NOTIFY
                   walletFileCreatedChanged)
    /// The recovery phrase of the key made at start-up; empty when no key could be made.
    Q_PROPERTY(QString mnemonic READ mnemonic WRITE setMnemonic NOTIFY mnemonicChanged)
    /// The password the new key file is encrypted under; the screen asks for 9 characters.
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    explicit NewWalletPage(QObject *parent = nullptr);

    bool walletFileCreated() const;
    void setWalletFileCreated(bool created);
    QString mnemonic() const;
    void setMnemonic(const QString &mnemonic);
    QString password() const;
    void setPassword(const QString &password);

    /// Sets the key of the shown phrase again (an import page may have replaced the held key
    /// since), writes it to the default key file and, only once it is written, opens the
    /// wallet. A failure is logged, shows in `walletFileCreated` and is reported by `error`.
    Q_INVOKABLE void createNewWallet();

Q_SIGNALS:
    /// The wallet is open; emitted from inside `createNewWallet`, before it returns.
    void OpenMainMenu();
    /// The key file was not written and no wallet opened, with a fixed English text for the
    /// popup; emitted from inside `createNewWallet`.
    void error(QString message);
    /// `password` was written.
    void passwordChanged();
    /// `walletFileCreated` was written; also after every `createNewWallet`.
    void walletFileCreatedChanged();
    /// `mnemonic` was written.
    void mnemonicChanged();

private:
    bool m_walletFileCreated {false};
    QString m_mnemonic;
    QString m_password;
};

} // namespace vlywallet
