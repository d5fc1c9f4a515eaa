#pragma once

#include "api/inetworkmessage.h"

#include <QUuid>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

namespace vlywallet::electrum {

/// The client's table of requests waiting for their answer, under one mutex. Shared: a blocking
/// request holds it too, so that it can let its entry go after its wait even when the client has
/// gone meanwhile.
class PendingRequests
{
public:
    using Table = std::map<QUuid, std::shared_ptr<api::INetworkMessage>>;

    /// Stores the request under its id (a known id keeps its entry); false, nothing stored, while
    /// the table refuses requests.
    [[nodiscard]] bool Add(std::shared_ptr<api::INetworkMessage> request);
    /// Runs `settle` on the request of `id` while the mutex is held, then drops the entry; false
    /// when there is none.
    template <typename Action> bool Settle(const QUuid &id, Action settle)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto entry = m_requests.find(id);
        if (entry == m_requests.end())
            return false;
        settle(*entry->second);
        m_requests.erase(entry);
        return true;
    }
    void Remove(const QUuid &id);
    /// Empties the table and hands over what it held; with `refuse`, later requests are refused
    /// until `Accept`.
    Table TakeAll(bool refuse);
    void Accept();
    std::size_t Size() const;

private:
    mutable std::mutex m_mutex;
    Table m_requests;
    bool m_accepting {false};
};

} // namespace vlywallet::electrum
