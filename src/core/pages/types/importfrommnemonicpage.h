#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace vlywallet {

/// Restores the wallet from its 24-word recovery phrase and saves it to the default key file.
class ImportFromMnemonicPage : public QObject
{
    Q_OBJECT
    /// The phrase as typed: 24 words separated by single spaces.
    Q_PROPERTY(QString mnemonic READ mnemonic WRITE setMnemonic NOTIFY mnemonicChanged)
    /// The password of the new key file; at least 9 characters.
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    explicit ImportFromMnemonicPage(QObject *parent);

    QString mnemonic() const;
    void setMnemonic(const QString &mnemonic);
    QString password() const;
    void setPassword(const QString &password);

    /// Exactly 24 parts split at single spaces, and a phrase the key generator accepts. A true
    /// result has already made the phrase's key the held key.
    Q_INVOKABLE bool isMnemonicValid(QVariant mnemonic);
    /// At least 9 characters.
    Q_INVOKABLE bool isPasswordValid(QVariant password);
    /// Sets the key of `mnemonic`, saves it under `password` and opens the wallet. False after
    /// an `error`; a phrase accepted before a later step failed stays the held key.
    Q_INVOKABLE bool saveWalletFile();

Q_SIGNALS:
    /// The wallet is open; emitted from inside `saveWalletFile`, before it returns true.
    void OpenMainMenu();
    /// A user error, with a fixed English text for the popup.
    void error(QString message);
    /// `password` was written.
    void passwordChanged();
    /// `mnemonic` was written.
    void mnemonicChanged();

private:
    QString m_mnemonic;
    QString m_password;
};

} // namespace vlywallet
