#pragma once

#include "api/iconfigurator.h"

namespace vlywallet::config {

/// Reads the settings file (`SettingsFile`) anew on every call; a missing file, or one that is
/// not a regular file, gives the defaults. Never writes the file. A server URL without a port
/// from 1 to 65535 gets the default port, with a warning in the log.
class VlywalletConfigurator : public core::api::IConfigurator
{
public:
    /// The server both default URLs name.
    static constexpr const char *kDefaultServerHost = "127.0.0.1";
    /// The port of both default URLs, also used for a configured URL without a usable port.
    static constexpr int kDefaultServerPort = 50001;

    bool GetServiceConfig(QStringView serviceName, core::api::ElectrumServiceConfig &config) override;
    bool GetDatabaseName(QString &name) override;
};

} // namespace vlywallet::config
