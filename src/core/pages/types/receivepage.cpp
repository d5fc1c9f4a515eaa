/*
 * Copies the address of the held key into the `publicKey` property when `init` runs, and puts text
 * on the clipboard on request.
 */
#include "receivepage.h"

#include "common/log/log.h"
#include "core/keygenerator.h"
#include "walletpagesteps.h"

#include <exception>

namespace vlywallet {

ReceivePage::ReceivePage(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(parent != nullptr, "ReceivePage", "parent must not be null");
}

QString ReceivePage::publicKey() const
{
    return m_publicKey;
}

void ReceivePage::setPublicKey(const QString &publicKey)
{
    m_publicKey = publicKey;
    Q_EMIT publicKeyChanged();
}

void ReceivePage::init()
{
    try {
        // The address is computed before the setter is entered, so a throw leaves `m_publicKey`
        // unwritten and emits no change signal.
        setPublicKey(QString::fromStdString(KeyGenerator::Instance().GetAddress()));
    } catch (const std::exception &e) {
        // Only reachable without a key; the text stays as it was.
        LOGE << "No address to show: " << e.what();
    }
}

bool ReceivePage::copyToClipboard(QVariant data)
{
    return walletpages::CopyToClipboard(data);
}

} // namespace vlywallet
