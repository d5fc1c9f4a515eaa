/*
 * Answers settings queries from a value held in memory, so a client can be aimed at one address
 * without a stored configuration. The two factories fill an ElectrumServiceConfig and pass it to
 * the constructor, and GetServiceConfig later hands that value to the caller through its output
 * parameter.
 */
#pragma once

#include "api/iconfigurator.h"

#include <QUrl>

/// Settings without a file: a client under test connects where the test says.
class FixedConfigurator : public vlywallet::core::api::IConfigurator
{
public:
    explicit FixedConfigurator(vlywallet::config::ElectrumServiceConfig config)
        : m_config(std::move(config))
    {
    }

    /// Plain TCP to `url`.
    static FixedConfigurator Plain(const QUrl &url)
    {
        vlywallet::config::ElectrumServiceConfig config;
        config.unsecure = url;
        config.useSecure = false;
        return FixedConfigurator(config);
    }

    /// TLS to `url`.
    static FixedConfigurator Secure(const QUrl &url)
    {
        vlywallet::config::ElectrumServiceConfig config;
        config.secure = url;
        config.useSecure = true;
        return FixedConfigurator(config);
    }

    bool GetServiceConfig(QStringView serviceName, vlywallet::config::ElectrumServiceConfig &config) override
    {
        // Another service name leaves the caller's config as it was, and the call still returns
        // true.
        if (serviceName == QLatin1String("Electrum"))
            config = m_config;
        return true;
    }

    bool GetDatabaseName(QString &name) override
    {
        name = QStringLiteral("vlywallet.db");
        return true;
    }

private:
    vlywallet::config::ElectrumServiceConfig m_config;
};
