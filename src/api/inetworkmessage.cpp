/*
 * Base request whose handlers do nothing unless overridden.
 */
#include "inetworkmessage.h"

namespace vlywallet::api {

INetworkMessage::INetworkMessage() = default;

// An atomic cannot be copied, so `answered` takes its default, false.
INetworkMessage::INetworkMessage(const INetworkMessage &other)
    : data(other.data)
    , id(other.id)
{
}

INetworkMessage::~INetworkMessage()
{
    answered = true;
}

void INetworkMessage::OnAnswer(const nlohmann::json &) { }

const QUuid &INetworkMessage::GetId() const
{
    return id;
}

void INetworkMessage::OnFailure(const Error &) { }

} // namespace vlywallet::api
