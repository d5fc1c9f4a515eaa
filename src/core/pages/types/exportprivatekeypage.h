#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace vlywallet {

/// Shows the wallet's private-key text once a wallet is open.
class ExportPrivateKeyPage : public QObject
{
    Q_OBJECT
    /// The 56-character private-key text; "NULL" until `init` has run.
    Q_PROPERTY(QString privateKey READ privateKey WRITE setPrivateKey NOTIFY privateKeyChanged)

public:
    explicit ExportPrivateKeyPage(QObject *parent);

    QString privateKey() const;
    void setPrivateKey(const QString &privateKey);

    /// Takes the private-key text of the held key; called when a wallet has opened.
    void init();

    /// Puts the text of `data` on the system clipboard; false when there is none.
    Q_INVOKABLE bool copyToClipboard(QVariant data);

Q_SIGNALS:
    /// `privateKey` was written.
    void privateKeyChanged();

private:
    QString m_privateKey {QStringLiteral("NULL")};
};

} // namespace vlywallet
