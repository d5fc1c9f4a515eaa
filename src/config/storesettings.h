#pragma once

#include <QString>
#include <QUrl>

namespace vlywallet::config {

/// Reads where the game's web store lives from the settings file (key `Store/Host`, a host name
/// with an optional port). The file is read anew on every call and is never written.
class StoreSettings
{
public:
    static constexpr const char *kHostKey = "Store/Host";
    static constexpr const char *kDefaultHost = "www.vlycards.com";

    /// The configured host, or the default when the file, the key or its value is unusable.
    static QString StoreHost();
    /// https://<host>/market/player/<cardId>/info
    static QUrl CardStoreUrl(qint64 cardId);
};

} // namespace vlywallet::config
