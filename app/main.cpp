#include "common/log/log.h"
#include "common/log/setuplogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VLYWallet"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("Blockchain"));

    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/.vlywallet");
    if (QDir().mkpath(dataFolder)) {
        QFile::setPermissions(dataFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    vlywallet::SetupLogger();
    LOGI << "VLY Wallet started";
    std::puts("VLY Wallet: the desktop window is not built yet; the wallet's library and tests are.");
    return 0;
}
