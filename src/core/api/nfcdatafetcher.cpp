#include "nfcdatafetcher.h"

#include "cardapisettings.h"
#include "common/log/log.h"
#include "core/database/vlywalletdatabase.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <nlohmann/json.hpp>

#include <string>

namespace vlywallet {

using core::database::VlyWalletDatabase;

namespace {

/// The first picture entry with an address, in the order card, assistant-manager card,
/// profile picture.
const std::string *PictureAddress(const api_responces::Params &params)
{
    for (const auto &entry : {params.cardId, params.amCardId, params.profilePictureId}) {
        if (entry && entry->big_url)
            return entry->big_url.get();
    }
    return nullptr;
}

/// A reply that brought a picture: no network or TLS error and a 2xx status. Anything else
/// (an error page included) would be stored as the card's picture and never asked for again.
bool IsPictureDelivered(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

} // namespace

NfcDataFetcher::NfcDataFetcher(QObject *parent)
    : QObject(parent)
    , m_networkManager(this)
    , m_cardApiHost(CardApiSettings::CardApiHost())
{
    qRegisterMetaType<api_responces::AssetInfo>("api_responces::AssetInfo");
    qRegisterMetaType<Structs::Asset>();
    // The card API is reached directly, as the Electrum server is.
    m_networkManager.setProxy(QNetworkProxy::NoProxy);
}

QString NfcDataFetcher::CardApiHost() const
{
    return m_cardApiHost;
}

QNetworkReply *NfcDataFetcher::Get(const QUrl &url)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2);
    QNetworkRequest request(url);
    request.setSslConfiguration(tls);
    LOGV << "Sent to " << m_cardApiHost << ": " << url.toString(QUrl::FullyEncoded);
    return m_networkManager.get(request);
}

void NfcDataFetcher::GetAssetInfo(const Structs::Asset &asset)
{
    const QUrl url = CardApiSettings::CardInfoUrl(m_cardApiHost, asset.name);
    if (url.isEmpty()) {
        LOGW << "No card information can be asked for the asset " << asset.name;
        return;
    }
    QNetworkReply *reply = Get(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, asset] { OnInfoReply(reply, asset); });
}

void NfcDataFetcher::OnInfoReply(QNetworkReply *reply, const Structs::Asset &asset)
{
    reply->deleteLater();
    // A failed request has a body that does not parse, or no body at all.
    const QByteArray body = reply->readAll();
    const nlohmann::json answer = nlohmann::json::parse(body.cbegin(), body.cend(), nullptr, false, true);
    if (!answer.is_object())
        return;
    const auto error = answer.find("error");
    if (error == answer.end() || error->is_number_integer())
        return;

    api_responces::AssetInfo info;
    try {
        info = answer.get<api_responces::AssetInfo>();
    } catch (const std::exception &) {
        // A member of the wrong kind: the answer as a whole is not used.
        return;
    }
    if (!info.params)
        return;
    if (info.params->id)
        VlyWalletDatabase::UpdateAssetStoreUrl(asset.name, *info.params->id);
    GetAssetImage(info, asset);
}

void NfcDataFetcher::GetAssetImage(const api_responces::AssetInfo &info, const Structs::Asset &asset)
{
    const std::string *address = info.params ? PictureAddress(*info.params) : nullptr;
    if (address == nullptr) {
        LOGW << "Cant find player type";
        return;
    }
    const QUrl url(QString::fromStdString(*address), QUrl::TolerantMode);
    // The address comes from the answer; only a web address may be fetched (a file: or qrc:
    // address would read local data into the cache).
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        LOGW << "Card picture address is not an https address: " << url.toString(QUrl::FullyEncoded);
        return;
    }
    QNetworkReply *reply = Get(url);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, asset, info] { OnPictureReply(reply, asset, info); });
}

void NfcDataFetcher::OnPictureReply(QNetworkReply *reply, const Structs::Asset &asset,
                                    const api_responces::AssetInfo &info)
{
    reply->deleteLater();
    if (!IsPictureDelivered(reply)) {
        LOGW << "Card picture of " << asset.name << " not received: " << reply->errorString();
        return;
    }
    const QByteArray picture = reply->readAll();
    if (picture.isEmpty())
        return;
    VlyWalletDatabase::UpdateAssetImage(asset.name, picture);
    Q_EMIT AssetInfoAndImageUpdated(asset, info);
}

} // namespace vlywallet
