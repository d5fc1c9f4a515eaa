#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace vlywallet {

/// Shows the wallet's receiving address once a wallet is open.
class ReceivePage : public QObject
{
    Q_OBJECT
    /// The 38-character address text; "NULL" until `init` has run.
    Q_PROPERTY(QString publicKey READ publicKey WRITE setPublicKey NOTIFY publicKeyChanged)

public:
    explicit ReceivePage(QObject *parent);

    QString publicKey() const;
    void setPublicKey(const QString &publicKey);

    /// Takes the address text of the held key; called when a wallet has opened.
    void init();

    /// Puts the text of `data` on the system clipboard; false when there is none.
    Q_INVOKABLE bool copyToClipboard(QVariant data);

Q_SIGNALS:
    /// `publicKey` was written.
    void publicKeyChanged();

private:
    QString m_publicKey {QStringLiteral("NULL")};
};

} // namespace vlywallet
