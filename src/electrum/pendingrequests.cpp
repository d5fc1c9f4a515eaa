/*
 * Holds the unanswered requests by id, with the flag that opens or closes the table under the same
 * mutex. It starts closed, so Accept must run before Add can store anything.
 */
#include "pendingrequests.h"

#include <utility>

namespace vlywallet::electrum {

bool PendingRequests::Add(std::shared_ptr<api::INetworkMessage> request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_accepting)
        return false;
    const QUuid id = request->GetId();
    m_requests.emplace(id, std::move(request));
    return true;
}

void PendingRequests::Remove(const QUuid &id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.erase(id);
}

PendingRequests::Table PendingRequests::TakeAll(bool refuse)
{
    Table taken;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Closing and emptying share one lock, so no Add can slip in between and leave a request
    // behind in a closed table.
    if (refuse)
        m_accepting = false;
    taken.swap(m_requests);
    return taken;
}

void PendingRequests::Accept()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accepting = true;
}

std::size_t PendingRequests::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

} // namespace vlywallet::electrum
