#pragma once

#include <QUrl>

namespace vlywallet::core::api {

/// The Electrum server to use. Only host and port of each URL matter.
struct ElectrumServiceConfig
{
    QUrl secure;
    QUrl unsecure;
    /// true: TLS to `secure`; false: plain TCP to `unsecure`.
    bool useSecure {true};
};

} // namespace vlywallet::core::api
