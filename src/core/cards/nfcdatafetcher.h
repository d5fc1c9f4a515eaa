#pragma once

#include "core/cards/assetinfo.h"
#include "core/records/asset.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>

namespace vlywallet {

class CardRequest;

/// Fetches a card's details from the game operator's web API and then its picture, keeps the
/// store URL and the picture in the cache, and announces the result. Main thread only.
///
/// Each card is fetched once at a time: asking again while its fetch is queued or under way does
/// nothing. At most `kMaxFetchesInFlight` cards are fetched at once, the others wait in order.
/// Every request has a deadline for the whole request and a cap on its body, so a host that
/// never answers, drips or never stops cannot hold memory or a place in the queue for long.
class NfcDataFetcher : public QObject
{
    Q_OBJECT

public:
    /// A card record is a few kilobytes; a picture body is capped at the cache's picture limit.
    static constexpr qint64 kMaxInfoBytes = 1024 * 1024;
    static constexpr int kMaxFetchesInFlight = 4;
    static constexpr std::chrono::milliseconds kDefaultRequestDeadline {30000};

    /// Reads the card API host from the settings once.
    explicit NfcDataFetcher(QObject *parent = nullptr);
    ~NfcDataFetcher() override;

    /// Queues the fetch of the asset's card (information, then picture) unless that card is
    /// already queued or being fetched; returns at once.
    void GetAssetInfo(const Structs::Asset &asset);
    /// Starts the request of the picture that `info` names; returns at once.
    void GetAssetImage(const api_responces::AssetInfo &info, const Structs::Asset &asset);

    /// The host the card-information requests go to.
    QString CardApiHost() const;

    /// How long one request may take from its start to its last byte; for requests made later.
    void SetRequestDeadline(std::chrono::milliseconds deadline);
    std::chrono::milliseconds RequestDeadline() const;

    /// Cards whose fetch is under way, and cards waiting for their turn.
    int FetchesInFlight() const;
    int FetchesQueued() const;
    /// Whether the card of that asset is queued or being fetched.
    bool IsFetching(const QString &assetName) const;

Q_SIGNALS:
    /// The picture of `asset` has been handed to the cache (found there or not). `asset` is the
    /// record given to GetAssetInfo, its `image` not filled in; `asset_info` the answer for it.
    void AssetInfoAndImageUpdated(vlywallet::Structs::Asset asset, api_responces::AssetInfo asset_info);
    /// The fetch of that asset's card is over, whatever its outcome; it may be asked for again.
    void FetchEnded(QString assetName);

private:
    /// A GET with TLS 1.2 exactly, its body capped at `maxBytes`; logged at verbose severity.
    CardRequest *Get(const QUrl &url, qint64 maxBytes);
    void StartNextFetches();
    void EndFetch(const QString &assetName);
    void OnInfoReply(CardRequest *request, const Structs::Asset &asset);
    void OnPictureReply(CardRequest *request, const Structs::Asset &asset,
                        const api_responces::AssetInfo &info);

    QNetworkAccessManager m_networkManager;
    QString m_cardApiHost;
    std::chrono::milliseconds m_requestDeadline {kDefaultRequestDeadline};
    QList<Structs::Asset> m_queue;
    QSet<QString> m_queued;
    QSet<QString> m_inFlight;
};

} // namespace vlywallet
