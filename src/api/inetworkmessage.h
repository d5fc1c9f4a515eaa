#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QUuid>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>

class Error;

namespace vlywallet::api {

/// One request to the Electrum server as the client sees it: the line to write, the id the
/// server echoes, and whether the request has been settled.
class INetworkMessage
{
public:
    INetworkMessage();
    /// The copy keeps line and id but starts unsettled; Qt's meta-type system wants a copy.
    INetworkMessage(const INetworkMessage &other);
    INetworkMessage &operator=(const INetworkMessage &) = delete;
    virtual ~INetworkMessage();

    /// The whole answer object; runs on the client's thread under its table lock and must
    /// let no failure escape.
    virtual void OnAnswer(const nlohmann::json &response);
    virtual const QUuid &GetId() const;
    /// Ends the request without an answer (connection lost, line not written, client stopped).
    /// Does nothing once the request is settled.
    virtual void OnFailure(const Error &error);

    /// The request line, UTF-8, ending in one line feed.
    QByteArray data;
    QUuid id {QUuid::createUuid()};
    /// True once the request has its result or its error.
    std::atomic<bool> answered {false};
};

} // namespace vlywallet::api

Q_DECLARE_METATYPE(vlywallet::api::INetworkMessage)
Q_DECLARE_METATYPE(std::shared_ptr<vlywallet::api::INetworkMessage>)
