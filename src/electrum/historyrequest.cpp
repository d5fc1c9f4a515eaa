/*
 * Fetches a script hash's history through a filtered request and, when that one is refused,
 * through a whole-history request cut down here.
 */
#include "historyrequest.h"

#include "api/error.h"
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"
#include "electrum/requestwholehistorymessage.h"

#include <memory>

namespace vlywallet::electrum {

namespace {

HistoryRequest::History RequestWholeHistory(ElectrumObserver *client, const QString &scriptHash)
{
    return AwaitRequest(client, std::make_shared<RequestWholeHistoryMessage>(scriptHash));
}

} // namespace

HistoryRequest::History HistoryRequest::Fetch(ElectrumObserver *client, const QString &scriptHash,
                                              std::int64_t startHeight)
{
    try {
        return RequestHistory(client, scriptHash, startHeight);
    } catch (const Error &error) {
        // Any other code, such as 3 for a lost connection, goes on to the caller without a second
        // request.
        if (error.code != kInvalidParamsCode)
            throw;
    }
    return FromHeight(RequestWholeHistory(client, scriptHash), startHeight);
}

HistoryRequest::History HistoryRequest::FromHeight(const History &whole, std::int64_t startHeight)
{
    History kept;
    for (const auto &entry : whole) {
        // Without the first test, a `startHeight` of 0 would keep a height 0 entry here and again
        // in the second pass.
        if (entry.height > 0 && entry.height >= startHeight)
            kept.push_back(entry);
    }
    // With `startHeight` 100, heights 0, 99, 100, -1, 120 become 100, 120, 0, -1.
    for (const auto &entry : whole) {
        if (entry.height <= 0)
            kept.push_back(entry);
    }
    return kept;
}

} // namespace vlywallet::electrum
