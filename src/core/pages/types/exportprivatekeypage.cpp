#include "exportprivatekeypage.h"

#include "common/log/log.h"
#include "common/securetypes.h"
#include "core/keygenerator.h"
#include "walletpagesteps.h"

#include <exception>

namespace vlywallet {

ExportPrivateKeyPage::ExportPrivateKeyPage(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(parent != nullptr, "ExportPrivateKeyPage", "parent must not be null");
}

QString ExportPrivateKeyPage::privateKey() const
{
    return m_privateKey;
}

void ExportPrivateKeyPage::setPrivateKey(const QString &privateKey)
{
    m_privateKey = privateKey;
    Q_EMIT privateKeyChanged();
}

void ExportPrivateKeyPage::init()
{
    try {
        secure_string_t text = KeyGenerator::Instance().GetMultichainPrivateKey();
        setPrivateKey(QString::fromStdString(text));
        Wipe(text);
    } catch (const std::exception &) {
        // Only reachable without a key; the text stays as it was. The reason could name key
        // material, so it is not logged.
        LOGE << "No key to export";
    }
}

bool ExportPrivateKeyPage::copyToClipboard(QVariant data)
{
    return walletpages::CopyToClipboard(data);
}

} // namespace vlywallet
