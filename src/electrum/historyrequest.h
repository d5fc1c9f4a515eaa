#pragma once

#include "electrum/records/btctransactionhistoryelement.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vlywallet::electrum {

class ElectrumObserver;

/// The history request of the state monitor. The start height goes as a second parameter; a
/// server that refuses it as invalid params (ElectrumX, electrs, older Fulcrum) is asked once
/// more for the whole history, of which the part a start-height server returns is kept.
class HistoryRequest
{
public:
    HistoryRequest() = delete;

    using History = std::vector<btc_transaction_history::BtcTransactionHistoryElement>;

    /// JSON-RPC's "invalid params".
    static constexpr int kInvalidParamsCode = -32602;

    /// Blocks like every request helper; throws `Error`.
    static History Fetch(ElectrumObserver *client, const QString &scriptHash, std::int64_t startHeight);

    /// What a server that takes the start height answers: the confirmed entries at or above it,
    /// in order, then the mempool entries (height 0 or -1), in order.
    static History FromHeight(const History &whole, std::int64_t startHeight);
};

} // namespace vlywallet::electrum
