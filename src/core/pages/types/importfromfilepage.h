#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace vlywallet {

/// Opens the default key file (open-wallet screen, `fileUrl` empty) or imports a chosen key
/// file, which then replaces the default one (import screen).
class ImportFromFilePage : public QObject
{
    Q_OBJECT
    /// The key file chosen on the import screen; empty on the open-wallet screen.
    Q_PROPERTY(QUrl fileUrl READ fileUrl WRITE setFileUrl NOTIFY fileUrlChanged)
    /// The key file's password; any length.
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    explicit ImportFromFilePage(QObject *parent);

    QUrl fileUrl() const;
    void setFileUrl(const QUrl &fileUrl);
    QString password() const;
    void setPassword(const QString &password);

    /// Whether the default key file exists and has the key file's shape.
    Q_INVOKABLE bool haveKeyFileInDefaultLocation();
    /// Loads the key file (the chosen one, else the default one) with `password` and opens the
    /// wallet; a chosen file is saved as the default key file first. False after an `error`.
    Q_INVOKABLE bool isKeyFileOpened();

Q_SIGNALS:
    /// The wallet is open; emitted from inside `isKeyFileOpened`, before it returns true.
    void OpenMainMenu();
    /// A user error, with a fixed English text for the popup.
    void error(QString message);
    /// `password` was written.
    void passwordChanged();
    /// `fileUrl` was written.
    void fileUrlChanged();

private:
    QUrl m_fileUrl;
    QString m_password;
};

} // namespace vlywallet
