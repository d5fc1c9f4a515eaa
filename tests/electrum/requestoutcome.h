#pragma once

// Test helpers: what a request ended with, as comparable text, and blocking requests run on the
// pool while the test's thread keeps the event loop (client and server) going.

#include "api/error.h"
#include "electrum/records/btcbalance.h"
#include "electrum/records/btctransactionhistoryelement.h"
#include "electrum/records/btcutxoelement.h"
#include "electrum/records/transactionverbose.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtConcurrent>

#include <string>
#include <vector>

namespace testing_outcome {

inline QString Describe(const std::string &text)
{
    return QString::fromStdString(text);
}

inline QString Describe(unsigned long long number)
{
    return QString::number(number);
}

inline QString Describe(const vlywallet::electrum::btc_balance::BtcBalance &balance)
{
    return QStringLiteral("confirmed=%1 unconfirmed=%2").arg(balance.confirmed).arg(balance.unconfirmed);
}

template <typename T, typename Text> QString DescribeList(const std::vector<T> &items, Text text)
{
    QStringList parts;
    for (const T &item : items)
        parts << text(item);
    return QStringLiteral("[") + parts.join(QStringLiteral("; ")) + QStringLiteral("]");
}

/// "[<hash>:<pos> value=<v> height=<h>; ...]"
inline QString Describe(const std::vector<vlywallet::electrum::btc_utxo::BtcUtxoElement> &outputs)
{
    return DescribeList(outputs, [](const vlywallet::electrum::btc_utxo::BtcUtxoElement &output) {
        return QStringLiteral("%1:%2 value=%3 height=%4")
            .arg(QString::fromStdString(output.tx_hash))
            .arg(output.tx_pos)
            .arg(output.value)
            .arg(output.height);
    });
}

/// "[<hash>@<height> fee=<fee or none>; ...]"
inline QString Describe(
    const std::vector<vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement> &history)
{
    return DescribeList(
        history, [](const vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement &entry) {
            return QStringLiteral("%1@%2 fee=%3")
                .arg(QString::fromStdString(entry.tx_hash))
                .arg(entry.height)
                .arg(entry.fee ? QString::number(*entry.fee) : QStringLiteral("none"));
        });
}

/// The record's own JSON form (keys sorted, empty members as null).
inline QString Describe(const vlywallet::electrum::transaction_verbose::TransactionVerbose &transaction)
{
    const nlohmann::json json = transaction;
    return QString::fromStdString(json.dump());
}

inline QString DescribeError(const Error &error)
{
    return QStringLiteral("error %1: %2").arg(error.code).arg(QString::fromStdString(error.message));
}

/// `call()` described, or "error <code>: <message>" for the `Error` it throws.
template <typename Call> QString OutcomeOf(Call call)
{
    try {
        return Describe(call());
    } catch (const Error &error) {
        return DescribeError(error);
    }
}

/// Runs a blocking request on Qt's global pool; spin the test's event loop until it finishes
/// (QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), ...)).
template <typename Call> QFuture<QString> RunBlocking(Call call)
{
    return QtConcurrent::run([call] { return OutcomeOf(call); });
}

/// Runs a blocking request on the pool and spins the event loop until it ends; its outcome, or
/// "still waiting" when it has not ended within `timeoutMs`.
template <typename Call> QString FinishBlocking(Call call, int timeoutMs = 20000)
{
    QFuture<QString> future = RunBlocking(call);
    if (!QTest::qWaitFor([&future] { return future.isFinished(); }, timeoutMs))
        return QStringLiteral("still waiting");
    return future.result();
}

} // namespace testing_outcome
