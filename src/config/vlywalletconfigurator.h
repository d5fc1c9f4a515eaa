#pragma once

#include "api/iconfigurator.h"

namespace vlywallet::config {

/// Reads "./config.ini" (INI, relative to the working directory) anew on every call; a missing
/// file gives the defaults. Never writes the file.
class VlywalletConfigurator : public core::api::IConfigurator
{
public:
    /// The server both default URLs name.
    static constexpr const char *kDefaultServerHost = "127.0.0.1";

    bool GetServiceConfig(QStringView serviceName, ElectrumServiceConfig &config) override;
    bool GetDatabaseName(QString &name) override;
};

} // namespace vlywallet::config
