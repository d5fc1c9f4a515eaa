#include "electrumobserver.h"

#include "api/error.h"
#include "api/jsonrpcmessage.h"
#include "common/log/log.h"
#include "trafficlog.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace vlywallet::electrum {

using core::api::INetworkService;
using core::api::NotificationType;

namespace {

template <typename Enum> QByteArray EnumName(Enum value)
{
    return QByteArray(QMetaEnum::fromType<Enum>().valueToKey(value));
}

std::string CompactText(const nlohmann::json &value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

/// A notification's block height: any JSON number, fractions cut toward zero. A float outside
/// the 64-bit range has no height.
std::optional<std::uint64_t> HeightFromJson(const nlohmann::json &value)
{
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>();
    if (value.is_number_integer())
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    if (!value.is_number_float())
        return std::nullopt;
    const double cut = std::trunc(value.get<double>());
    if (cut >= 0 && cut < 18446744073709551616.0)
        return static_cast<std::uint64_t>(cut);
    if (cut < 0 && cut >= -9223372036854775808.0)
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(cut));
    return std::nullopt;
}

} // namespace

ElectrumObserver::ElectrumObserver(core::api::IConfigurator *configurator, QObject *parent)
    : INetworkService(parent)
{
    m_reconnectHelper = new core::api::ReconnectHelper(this);
    if (configurator)
        configurator->GetServiceConfig(u"Electrum", m_config);

    if (m_config.useSecure)
        m_socket = new QSslSocket(this);
    else
        m_socket = new QTcpSocket(this);
    // What the socket holds for us is bounded as a line is; the kernel holds the rest back.
    m_socket->setReadBufferSize(kMaxLineSize);
    m_receiveTurn = new QTimer(this);
    m_receiveTurn->setSingleShot(true);
    m_receiveTurn->setInterval(0);
    connect(m_receiveTurn, &QTimer::timeout, this, [this] { Receive(false); });

    connect(this, &ElectrumObserver::Send, this, &ElectrumObserver::OnSend, Qt::QueuedConnection);
    connect(m_socket, &QIODevice::readyRead, this, &ElectrumObserver::OnReceived, Qt::QueuedConnection);
    connect(m_socket, &QAbstractSocket::connected, this, &ElectrumObserver::OnSocketConnected);
    connect(m_socket, &QAbstractSocket::disconnected, this, &ElectrumObserver::OnSocketDisconnected);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &ElectrumObserver::OnSocketError);
    connect(m_socket, &QAbstractSocket::stateChanged, this, &ElectrumObserver::OnSocketSateChanged);
    InitReconnectHelper();
    // The pool is waited for once the event loop has ended; no request may hang on then.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ElectrumObserver::Stop);

    Start();
}

ElectrumObserver::~ElectrumObserver()
{
    LOGD << "Destroying";
    Stop();
}

void ElectrumObserver::InitReconnectHelper()
{
    using core::api::ReconnectHelper;
    connect(this, &INetworkService::Connected, m_reconnectHelper, &ReconnectHelper::OnConnected);
    connect(this, &INetworkService::Disconnected, m_reconnectHelper, &ReconnectHelper::OnDisconnected);
    connect(m_socket, &QAbstractSocket::errorOccurred, m_reconnectHelper, &ReconnectHelper::OnDisconnected);
    connect(m_reconnectHelper, &ReconnectHelper::Reconnect, this, [this] { Reconnect(); });
    m_reconnectHelper->intervalMs = kReconnectIntervalMs;
}

QString ElectrumObserver::ServiceName() const
{
    return QStringLiteral("ElectrumObserver");
}

void ElectrumObserver::Start()
{
    LOGV << "Start";
    m_pending->Accept();
    m_reconnectHelper->enabled = true;
    Connect();
    SetServiceState(ServiceStateStarted);
}

void ElectrumObserver::Stop()
{
    LOGV << "Stop";
    FailPending(kClientStoppedText, true);
    // Off before the abort, so the abort starts no reconnection.
    m_reconnectHelper->enabled = false;
    m_reconnectHelper->Reset();
    Disconnect();
    SetServiceState(ServiceStateStopped);
}

void ElectrumObserver::Restart()
{
    LOGV << "Restart";
    Stop();
    Start();
}

void ElectrumObserver::Connect()
{
    LOGV << "Connect";
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_socket->setProxy(QNetworkProxy::NoProxy);
    if (!m_config.useSecure) {
        m_socket->connectToHost(m_config.unsecure.host(QUrl::FullyDecoded),
                                static_cast<quint16>(m_config.unsecure.port()), QIODevice::ReadWrite,
                                QAbstractSocket::AnyIPProtocol);
    } else {
        // Qt's default checks: trusted chain and matching host name, no error ignored.
        static_cast<QSslSocket *>(m_socket)->connectToHostEncrypted(
            m_config.secure.host(QUrl::FullyDecoded), static_cast<quint16>(m_config.secure.port()),
            QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    }
}

void ElectrumObserver::Disconnect()
{
    LOGV << "Disconnect";
    m_socket->abort();
}

void ElectrumObserver::Reconnect()
{
    Q_EMIT ConnectionNotification(core::api::NotificationTypeWarning, QStringLiteral("Reconnect"));
    LOGV << "Reconnect";
    Disconnect();
    Connect();
}

void ElectrumObserver::EnqueueRequest(std::shared_ptr<api::INetworkMessage> request)
{
    Q_ASSERT(request);
    if (m_pending->Add(request))
        return;
    // Stopped: no event loop may be left to carry the line (shutdown), so fail here and now.
    request->OnFailure(Error(api::kErrorNoAnswer, kClientStoppedText));
}

std::chrono::milliseconds ElectrumObserver::RequestTimeout() const
{
    return std::chrono::milliseconds(m_requestTimeoutMs.load());
}

void ElectrumObserver::SetRequestTimeout(std::chrono::milliseconds timeout)
{
    m_requestTimeoutMs = timeout.count();
}

std::size_t ElectrumObserver::PendingRequestCount() const
{
    return m_pending->Size();
}

void ElectrumObserver::FailPending(const char *reason, bool stopAccepting)
{
    const PendingRequests::Table waiting = m_pending->TakeAll(stopAccepting);
    const Error error(api::kErrorNoAnswer, reason);
    for (const auto &entry : waiting)
        entry.second->OnFailure(error);
}

void ElectrumObserver::OnSend(std::shared_ptr<api::INetworkMessage> request)
{
    if (!request)
        return;
    if (request->answered) {
        // Settled while its line waited in the queue (connection lost, client stopped).
        m_pending->Remove(request->GetId());
        return;
    }
    if (m_socket->isOpen() && m_socket->isWritable() && m_socket->state() == QAbstractSocket::ConnectedState
        && m_socket->write(request->data) >= 0) {
        const std::string text = SentLineText(request->data);
        if (m_trafficBudget.Take(text.size())) {
            LOGV << "Sent to Electrum: " << text;
        }
        return;
    }
    m_pending->Remove(request->GetId());
    LOGW << "Error write to Electrum: " << m_socket->errorString();
    request->OnFailure(Error(api::kErrorNoAnswer, kNotConnectedText));
}

void ElectrumObserver::OnReceived()
{
    // Each arrival of bytes queues a call here; they only ask for a turn. The turns run from a
    // timer, one piece each, so that other timers and events get their share between them.
    if (!m_receiveTurn->isActive())
        m_receiveTurn->start();
}

void ElectrumObserver::Receive(bool everything)
{
    // Whatever a server sends, nothing may leave this slot: Qt would end the process.
    try {
        ReceiveAvailable(everything);
    } catch (const std::exception &error) {
        LOGE << "Receiving from Electrum failed: " << error.what();
        DropServer(kReceiveFailedText);
    } catch (...) {
        LOGE << "Receiving from Electrum failed";
        DropServer(kReceiveFailedText);
    }
}

void ElectrumObserver::ReceiveAvailable(bool everything)
{
    // A round takes one piece, so that a flood of lines keeps the main thread from its other
    // work for milliseconds, not seconds; the rest follows in the next rounds.
    do {
        if (m_socket->bytesAvailable() <= 0)
            return;
        const QByteArray received = m_socket->read(kReceivePieceSize);
        if (received.isEmpty())
            return;
        for (const QByteArray &line : m_receiveBuffer.Append(received)) {
            const nlohmann::json value = ParseJsonLine(line);
            if (value.is_discarded()) {
                // A blank line is harmless; anything else may be the answer a request waits for.
                if (!line.trimmed().isEmpty()) {
                    const std::string text = DroppedLineText(line);
                    if (m_trafficBudget.Take(text.size())) {
                        LOGW << "Dropped a line from Electrum that is not JSON or nests too deep: " << text;
                    }
                }
                continue;
            }
            const std::string text = ReceivedLineText(value, line.size());
            if (m_trafficBudget.Take(text.size())) {
                LOGV << "Received from Electrum: " << text;
            }
            ProcessMessage(value);
        }
        if (m_receiveBuffer.Overflowed()) {
            LOGE << "Line from the Electrum server is over " << kMaxLineSize << " bytes ("
                 << m_receiveBuffer.OverflowSize() << " bytes so far); dropping the connection";
            DropServer(kLineTooLongText);
            return;
        }
    } while (everything && m_socket->bytesAvailable() > 0);
    if (m_socket->bytesAvailable() > 0)
        OnReceived();
}

void ElectrumObserver::DropServer(const char *reason)
{
    m_receiveBuffer.Clear();
    // Told first, so that the loss of the connection finds no request left to end.
    FailPending(reason, false);
    // A lost connection like any other: the policy reconnects after its interval.
    m_socket->abort();
}

void ElectrumObserver::ProcessMessage(const nlohmann::json &message)
{
    if (!message.is_object())
        return;
    const auto id = message.find("id");
    if (id == message.end()) {
        const auto method = message.find("method");
        if (method != message.end() && method->is_string())
            ProcessNotification(method->get_ref<const std::string &>(), message);
        return;
    }
    if (!id->is_string())
        return;
    const QUuid uuid(QByteArray::fromStdString(id->get_ref<const std::string &>()));

    m_pending->Settle(uuid, [&message](api::INetworkMessage &request) {
        if (request.answered)
            return;
        request.OnAnswer(message);
        // An answer its request could not take must not leave the caller waiting for the deadline.
        request.OnFailure(Error(api::kErrorMalformed, api::kMalformedAnswerText));
    });
}

std::shared_ptr<PendingRequests> ElectrumObserver::Pending() const
{
    return m_pending;
}

void ElectrumObserver::ProcessNotification(const std::string &method, const nlohmann::json &message)
{
    const auto params = message.find("params");
    if (params == message.end())
        return;

    if (method == "blockchain.headers.subscribe") {
        if (!(params->is_array() || params->is_object()) || params->empty())
            return;
        const nlohmann::json &header = *params->begin();
        if (!header.is_object())
            return;
        const auto height = header.find("height");
        if (height == header.end())
            return;
        if (const auto value = HeightFromJson(*height))
            Q_EMIT NewBlockHeightBySubscribe(*value);
    } else if (method == "blockchain.scripthash.subscribe") {
        // The script hash and its status; a null status (no history yet) is left out.
        QVector<QString> texts;
        const auto take = [&texts](const nlohmann::json &value) {
            if (value.is_string())
                texts.append(QString::fromStdString(CompactText(value)));
        };
        if (params->is_array() || params->is_object()) {
            for (const auto &value : *params)
                take(value);
        } else {
            take(*params);
        }
        Q_EMIT NewTransactionBySubscribe(texts);
    }
}

void ElectrumObserver::OnSocketConnected()
{
    // The tail of a lost connection must not spoil the first line of this one.
    m_receiveBuffer.Clear();
    // Keep-alive set before connecting has no socket to act on yet; set it on the live one.
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    Q_EMIT ConnectionNotification(core::api::NotificationTypeInfo, QStringLiteral("Connected"));
    LOGD << "Connected";
}

void ElectrumObserver::OnSocketDisconnected()
{
    Q_EMIT ConnectionNotification(core::api::NotificationTypeWarning, QStringLiteral("Disconnected"));
    LOGW << "Disconnected";
}

void ElectrumObserver::OnSocketError(QAbstractSocket::SocketError error)
{
    const QByteArray name = EnumName(error);
    Q_EMIT ConnectionNotification(core::api::NotificationTypeError,
                                  QLatin1String("socket error  ") + QLatin1String(name));
    LOGE << "Socket error - " << name;
}

void ElectrumObserver::OnSocketSateChanged(QAbstractSocket::SocketState state)
{
    LOGV << "Socket state changed - " << EnumName(state);
    if (state == QAbstractSocket::ConnectedState) {
        SetConnectionState(ConnectionStateConnected);
    } else if (state == QAbstractSocket::UnconnectedState) {
        // The server forgets what it was asked on a connection that is gone; answers that
        // arrived with the close are still taken first.
        if (GetConnectionState() == ConnectionStateConnected) {
            Receive(true);
            FailPending(kConnectionLostText, false);
        }
        SetConnectionState(ConnectionStateDisconnected);
    }
}

} // namespace vlywallet::electrum
