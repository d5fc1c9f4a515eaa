#pragma once

#include "core/api/assetinfo.h"
#include "core/records/asset.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;

namespace vlywallet {

/// Fetches a card's details from the game operator's web API and then its picture, keeps the
/// store URL and the picture in the cache, and announces the result. Main thread only; requests
/// are never cancelled, and each call makes new ones.
class NfcDataFetcher : public QObject
{
    Q_OBJECT

public:
    /// Reads the card API host from the settings once.
    explicit NfcDataFetcher(QObject *parent = nullptr);

    /// Starts the card-information request for the asset's name; returns at once.
    void GetAssetInfo(const Structs::Asset &asset);
    /// Starts the request of the picture that `info` names; returns at once.
    void GetAssetImage(const api_responces::AssetInfo &info, const Structs::Asset &asset);

    /// The host the card-information requests go to.
    QString CardApiHost() const;

Q_SIGNALS:
    /// The picture of `asset` has been handed to the cache (found there or not). `asset` is the
    /// record given to GetAssetInfo, its `image` not filled in; `asset_info` the answer for it.
    void AssetInfoAndImageUpdated(vlywallet::Structs::Asset asset, api_responces::AssetInfo asset_info);

private:
    /// A GET with TLS 1.2 exactly; logged at verbose severity.
    QNetworkReply *Get(const QUrl &url);
    void OnInfoReply(QNetworkReply *reply, const Structs::Asset &asset);
    void OnPictureReply(QNetworkReply *reply, const Structs::Asset &asset, const api_responces::AssetInfo &info);

    QNetworkAccessManager m_networkManager;
    QString m_cardApiHost;
};

} // namespace vlywallet
