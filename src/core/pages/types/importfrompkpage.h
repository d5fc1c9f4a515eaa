#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace vlywallet {

/// Restores the wallet from its private-key text (56 characters) or 64 hex digits and saves it
/// to the default key file.
class ImportFromPkPage : public QObject
{
    Q_OBJECT
    /// The key as typed.
    Q_PROPERTY(QString privateKey READ privateKey WRITE setPrivateKey NOTIFY privateKeyChanged)
    /// The password of the new key file; at least 9 characters.
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    explicit ImportFromPkPage(QObject *parent);

    QString privateKey() const;
    void setPrivateKey(const QString &privateKey);
    QString password() const;
    void setPassword(const QString &password);

    /// Exactly 64 or 56 characters, untrimmed, and a key the key generator accepts. A true
    /// result has already made that key the held key.
    Q_INVOKABLE bool isPrivateKeyValid(QVariant privateKey);
    /// At least 9 characters.
    Q_INVOKABLE bool isPasswordValid(QVariant password);
    /// Sets the key of `privateKey`, saves it under `password` and opens the wallet. False after
    /// an `error`; a key accepted before a later step failed stays the held key.
    Q_INVOKABLE bool saveWalletFile();

Q_SIGNALS:
    /// The wallet is open; emitted from inside `saveWalletFile`, before it returns true.
    void OpenMainMenu();
    /// A user error, with a fixed English text for the popup.
    void error(QString message);
    /// `password` was written.
    void passwordChanged();
    /// `privateKey` was written.
    void privateKeyChanged();

private:
    QString m_privateKey;
    QString m_password;
};

} // namespace vlywallet
