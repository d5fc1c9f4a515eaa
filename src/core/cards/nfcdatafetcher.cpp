#include "nfcdatafetcher.h"

#include "cardrequest.h"
#include "common/log/log.h"
#include "config/cardapisettings.h"
#include "core/database/cardpicture.h"
#include "core/database/vlywalletdatabase.h"
#include "electrum/lineframer.h"
#include "electrum/trafficlog.h"

#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <nlohmann/json.hpp>
#include <string>

namespace vlywallet {

using core::database::CardPicture;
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

/// What the log keeps of a text that a host or an answer chose: its start and its length.
std::string Logged(const QString &text)
{
    return electrum::LoggedText(text.toUtf8());
}

} // namespace

NfcDataFetcher::NfcDataFetcher(QObject *parent)
    : QObject(parent)
    , m_networkManager(this)
    , m_cardApiHost(config::CardApiSettings::CardApiHost())
{
    // The card API is reached directly, as the Electrum server is.
    m_networkManager.setProxy(QNetworkProxy::NoProxy);
}

NfcDataFetcher::~NfcDataFetcher()
{
    // The requests still open are dropped with their replies, and end no fetch. They go before
    // the network manager, which deletes the replies they hold.
    const auto open = findChildren<CardRequest *>(QString(), Qt::FindDirectChildrenOnly);
    for (CardRequest *request : open)
        request->disconnect(this);
    qDeleteAll(open);
}

QString NfcDataFetcher::CardApiHost() const
{
    return m_cardApiHost;
}

void NfcDataFetcher::SetRequestDeadline(std::chrono::milliseconds deadline)
{
    m_requestDeadline = deadline;
}

std::chrono::milliseconds NfcDataFetcher::RequestDeadline() const
{
    return m_requestDeadline;
}

int NfcDataFetcher::FetchesInFlight() const
{
    return m_inFlight.size();
}

int NfcDataFetcher::FetchesQueued() const
{
    return m_queue.size();
}

bool NfcDataFetcher::IsFetching(const QString &assetName) const
{
    return m_inFlight.contains(assetName) || m_queued.contains(assetName);
}

CardRequest *NfcDataFetcher::Get(const QUrl &url, qint64 maxBytes)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2);
    QNetworkRequest request(url);
    request.setSslConfiguration(tls);
    LOGV << "Sent to " << m_cardApiHost << ": " << Logged(url.toString(QUrl::FullyEncoded));
    return new CardRequest(m_networkManager.get(request), maxBytes, m_requestDeadline, this);
}

void NfcDataFetcher::GetAssetInfo(const Structs::Asset &asset)
{
    if (IsFetching(asset.name))
        return;
    m_queue.append(asset);
    m_queued.insert(asset.name);
    StartNextFetches();
}

void NfcDataFetcher::StartNextFetches()
{
    while (m_inFlight.size() < kMaxFetchesInFlight && !m_queue.isEmpty()) {
        const Structs::Asset asset = m_queue.takeFirst();
        m_queued.remove(asset.name);
        const QUrl url = config::CardApiSettings::CardInfoUrl(m_cardApiHost, asset.name);
        if (url.isEmpty()) {
            LOGW << "No card information can be asked for the asset " << Logged(asset.name);
            Q_EMIT FetchEnded(asset.name);
            continue;
        }
        m_inFlight.insert(asset.name);
        CardRequest *request = Get(url, kMaxInfoBytes);
        connect(request, &CardRequest::Ended, this, [this, request, asset] { OnInfoReply(request, asset); });
    }
}

void NfcDataFetcher::EndFetch(const QString &assetName)
{
    if (m_inFlight.remove(assetName))
        Q_EMIT FetchEnded(assetName);
    StartNextFetches();
}

void NfcDataFetcher::OnInfoReply(CardRequest *request, const Structs::Asset &asset)
{
    if (!request->Failure().isEmpty()) {
        LOGW << "Card information of " << Logged(asset.name)
             << " not received: " << Logged(request->Failure());
        EndFetch(asset.name);
        return;
    }
    // The same depth limit as the Electrum answers: a record nests a few levels, and a deeply
    // nested one would cost far more memory than its bytes.
    const nlohmann::json answer = electrum::ParseJsonLine(request->Body(), electrum::JsonComments::Allowed);
    if (!answer.is_object()) {
        LOGW << "Card information of " << Logged(asset.name)
             << " is no card record: not a JSON object, or nested deeper than " << electrum::kMaxJsonDepth
             << " levels";
        EndFetch(asset.name);
        return;
    }
    const auto error = answer.find("error");
    if (error == answer.end() || error->is_number_integer()) {
        EndFetch(asset.name);
        return;
    }

    api_responces::AssetInfo info;
    try {
        info = answer.get<api_responces::AssetInfo>();
    } catch (const std::exception &) {
        // A member of the wrong kind: the answer as a whole is not used.
        EndFetch(asset.name);
        return;
    }
    if (!info.params) {
        EndFetch(asset.name);
        return;
    }
    if (info.params->id)
        VlyWalletDatabase::UpdateAssetStoreUrl(asset.name, *info.params->id);
    GetAssetImage(info, asset);
}

void NfcDataFetcher::GetAssetImage(const api_responces::AssetInfo &info, const Structs::Asset &asset)
{
    const std::string *address = info.params ? PictureAddress(*info.params) : nullptr;
    if (address == nullptr) {
        LOGW << "Cant find player type";
        EndFetch(asset.name);
        return;
    }
    const QUrl url(QString::fromStdString(*address), QUrl::TolerantMode);
    // The address comes from the answer; only a web address may be fetched (a file: or qrc:
    // address would read local data into the cache).
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        LOGW << "Card picture address is not an https address: " << Logged(url.toString(QUrl::FullyEncoded));
        EndFetch(asset.name);
        return;
    }
    CardRequest *request = Get(url, CardPicture::kMaxBytes);
    connect(request, &CardRequest::Ended, this,
            [this, request, asset, info] { OnPictureReply(request, asset, info); });
}

void NfcDataFetcher::OnPictureReply(CardRequest *request, const Structs::Asset &asset,
                                    const api_responces::AssetInfo &info)
{
    // Only a delivered picture is kept: an error page would be stored as the card's picture and
    // never asked for again.
    if (!request->Failure().isEmpty()) {
        LOGW << "Card picture of " << Logged(asset.name) << " not received: " << Logged(request->Failure());
        EndFetch(asset.name);
        return;
    }
    const QByteArray &picture = request->Body();
    if (picture.isEmpty()) {
        EndFetch(asset.name);
        return;
    }
    if (const QString refusal = CardPicture::Refusal(picture); !refusal.isEmpty()) {
        LOGW << "Card picture of " << Logged(asset.name) << " refused: " << refusal;
        EndFetch(asset.name);
        return;
    }
    VlyWalletDatabase::UpdateAssetImage(asset.name, picture);
    Q_EMIT AssetInfoAndImageUpdated(asset, info);
    EndFetch(asset.name);
}

} // namespace vlywallet
