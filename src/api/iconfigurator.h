#pragma once

#include "api/electrumserviceconfig.h"

#include <QString>
#include <QStringView>

namespace vlywallet::core::api {

/// Where the wallet's settings come from.
class IConfigurator
{
public:
    virtual ~IConfigurator() = default;

    /// Fills `config` for the service `serviceName`; false when the settings cannot be read,
    /// and `config` is then left as it was.
    virtual bool GetServiceConfig(QStringView serviceName, ElectrumServiceConfig &config) = 0;
    virtual bool GetDatabaseName(QString &name) = 0;
};

} // namespace vlywallet::core::api
