#pragma once

#include <QString>
#include <QUrl>

namespace vlywallet::config {

/// Where the game operator's card web API lives: key `CardApi/Host` of the settings file, a
/// host name or address with an optional port ("cards.example.com", "127.0.0.1:8443"). The file
/// is never written.
class CardApiSettings
{
public:
    CardApiSettings() = delete;

    static constexpr const char *kHostKey = "CardApi/Host";
    static constexpr const char *kDefaultHost = "api.vlycards.com";

    /// The configured host, or the default when the file, the key or its value is unusable.
    static QString CardApiHost();

    /// https://<host>/api/theplayers/byAsset/<asset name>. The name fills exactly one path
    /// segment: characters that would end it or start a query ("/", "?", "#", "%" and the
    /// like) are percent-encoded along with everything a URL cannot carry. An empty URL for the
    /// names "." and "..", which would not name a card.
    static QUrl CardInfoUrl(const QString &host, const QString &assetName);
};

} // namespace vlywallet::config
