/*
 * Writes a block of diagnostic lines about the machine and the TLS library to the log.
 */
#include "app/printsysteminfo.h"

#include "common/log/log.h"

#include <QSslSocket>
#include <QSysInfo>

namespace vlywallet {

void printSystemInfo()
{
    // Checked first, so that with info logging off neither the system nor the TLS library is
    // queried.
    if (!log::Logger::instance().isEnabled(log::Severity::Info)) {
        return;
    }
    LOGI << "[system] build abi:                " << QSysInfo::buildAbi();
    LOGI << "[system] build cpu architecture:   " << QSysInfo::buildCpuArchitecture();
    LOGI << "[system] current cpu architecture: " << QSysInfo::currentCpuArchitecture();
    LOGI << "[system] kernel type:              " << QSysInfo::kernelType();
    LOGI << "[system] kernel version:           " << QSysInfo::kernelVersion();
    LOGI << "[system] pretty product name:     " << QSysInfo::prettyProductName();
    LOGI << "[system] product type:             " << QSysInfo::productType();
    LOGI << "[system] product version:          " << QSysInfo::productVersion();
    // Logged as one record with embedded line breaks. The library version is the one found at run
    // time and the build version the one Qt was compiled against, so a mismatch between them shows
    // up here.
    LOGI << "Support SSL:  " << (QSslSocket::supportsSsl() ? 1 : 0)
         << "\nLib Version Number: " << QSslSocket::sslLibraryVersionNumber()
         << "\nLib Version String: " << QSslSocket::sslLibraryVersionString()
         << "\nLib Build Version Number: " << QSslSocket::sslLibraryBuildVersionNumber()
         << "\nLib Build Version String: " << QSslSocket::sslLibraryBuildVersionString();
}

} // namespace vlywallet
