#pragma once

#include "api/electrumserviceconfig.h"
#include "api/iconfigurator.h"
#include "api/inetworkmessage.h"
#include "api/inetworkservice.h"
#include "api/reconnecthelper.h"
#include "electrum/lineframer.h"
#include "electrum/pendingrequests.h"
#include "electrum/trafficlogbudget.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVector>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

class QTcpSocket;
class QTimer;

namespace vlywallet::electrum {

/// The wallet's one connection to its Electrum server (plain TCP or TLS, newline-delimited
/// JSON-RPC 2.0). Lives on the main thread; worker threads reach it only through
/// `EnqueueRequest` and `Send`. Reconnects `intervalMs` (5000 ms) after every loss while started.
///
/// A request waits in the table until its answer arrives; an answer it cannot take fails it with
/// `Error` 2. It fails at once with `Error` 3 when its line cannot be written, when the
/// connection is lost, when the server sends a line longer than `kMaxLineSize` (the client then
/// drops the connection and reconnects as after any loss), or when the client stops (also when
/// the application quits) or is stopped already. A request whose caller stopped waiting leaves
/// the table.
class ElectrumObserver : public core::api::INetworkService
{
    Q_OBJECT

public:
    /// Reads the settings once, builds the socket and starts connecting.
    ElectrumObserver(core::api::IConfigurator *configurator, QObject *parent = nullptr);
    ~ElectrumObserver() override;

    QString ServiceName() const override;
    void Start() override;
    void Stop() override;
    void Restart() override;

    void Connect() override;
    void Disconnect() override;
    void Reconnect() override;

    /// Any thread. Must come before `Send` for the same request; a known id keeps its entry.
    /// A stopped client fails the request at once.
    void EnqueueRequest(std::shared_ptr<api::INetworkMessage> request);
    /// One received JSON value: an answer goes to its request, a subscription notification
    /// becomes a signal, anything else is ignored.
    void ProcessMessage(const nlohmann::json &message);

    /// How long a blocking request waits for its answer (300000 ms). Any thread.
    std::chrono::milliseconds RequestTimeout() const;
    void SetRequestTimeout(std::chrono::milliseconds timeout);
    /// Requests waiting for their answer. Any thread.
    std::size_t PendingRequestCount() const;
    /// The table of waiting requests. Any thread; a blocking request keeps it to let its entry go
    /// when its wait has ended, whatever became of the client meanwhile.
    std::shared_ptr<PendingRequests> Pending() const;

    static constexpr std::chrono::milliseconds kDefaultRequestTimeout {300000};
    static constexpr int kReconnectIntervalMs = 5000;
    /// The most a single round of receiving takes from the socket.
    static constexpr qint64 kReceivePieceSize = 256 * 1024;

Q_SIGNALS:
    /// Emitted by the blocking helpers on worker threads; carries the request to the socket
    /// on the client's thread.
    void Send(std::shared_ptr<vlywallet::api::INetworkMessage> request);
    /// Declared for listeners of raw traffic; never emitted.
    void NewNotification(QByteArray data);
    /// Declared for listeners of raw traffic; never emitted.
    void NewResponse(QUuid uuid, nlohmann::json json);
    /// The server announced a new chain tip at `blockHeight`.
    void NewBlockHeightBySubscribe(uint64_t blockHeight);
    /// The wallet's script hash changed; `newTxs` holds the notification's string params as
    /// JSON text (quotes included): the script hash and the new status.
    void NewTransactionBySubscribe(QVector<QString> newTxs);

public Q_SLOTS:
    void OnReceived();
    void OnSend(std::shared_ptr<vlywallet::api::INetworkMessage> request);
    void OnSocketConnected();
    void OnSocketDisconnected();
    void OnSocketError(QAbstractSocket::SocketError error);
    void OnSocketSateChanged(QAbstractSocket::SocketState state);

private:
    void InitReconnectHelper();
    /// Frames and dispatches what the socket holds: one piece, or with `everything` all of it.
    void Receive(bool everything);
    void ReceiveAvailable(bool everything);
    /// Ends the connection to a server that sent what the client will not take: waiting requests
    /// fail with `reason`, and the reconnection policy takes over.
    void DropServer(const char *reason);
    /// Ends every waiting request with `Error` 3 and `reason`, and empties the table; with
    /// `stopAccepting` later requests fail at once too, until the next `Start`.
    void FailPending(const char *reason, bool stopAccepting);
    void ProcessNotification(const std::string &method, const nlohmann::json &message);

    /// Refuses requests while the client is stopped.
    const std::shared_ptr<PendingRequests> m_pending {std::make_shared<PendingRequests>()};
    LineFramer m_receiveBuffer;
    QTcpSocket *m_socket {nullptr};
    core::api::ElectrumServiceConfig m_config;
    core::api::ReconnectHelper *m_reconnectHelper {nullptr};
    /// Runs the next round of receiving.
    QTimer *m_receiveTurn {nullptr};
    /// How much of the traffic reaches the log; the client's thread only.
    TrafficLogBudget m_trafficBudget;
    std::atomic<std::int64_t> m_requestTimeoutMs {kDefaultRequestTimeout.count()};
};

/// Texts of the failures that end a waiting request without an answer (code 3).
inline constexpr const char *kNotConnectedText = "Not connected to the Electrum server";
inline constexpr const char *kConnectionLostText = "Connection to the Electrum server was lost";
inline constexpr const char *kClientStoppedText = "Electrum client stopped";
inline constexpr const char *kLineTooLongText = "The Electrum server sent an answer longer than 16 MiB";
inline constexpr const char *kReceiveFailedText = "The answer of the Electrum server could not be read";

} // namespace vlywallet::electrum
