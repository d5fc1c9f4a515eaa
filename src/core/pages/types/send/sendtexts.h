#pragma once

// Failure texts that both sends show, and the way the builders report one.

#include <QString>

namespace vlywallet::sendtexts {

inline constexpr const char *kNoUtxos = "No UTXOs to use for this transaction!";
inline constexpr const char *kSignFailed = "Failed to sign transaction, aborting!";
inline constexpr const char *kBroadcastEmpty = "Failed to send transaction!";
/// %1 the server's answer, %2 the id of the transaction the wallet sent.
inline constexpr const char *kBroadcastOtherId = "The server answered with transaction id %1, but the wallet "
                                                 "sent %2; the transaction may not have been broadcast";

/// Puts `text` (Latin-1) into `error` and gives false, so a failed step reads `return fail(...)`.
inline bool fail(QString &error, const char *text)
{
    error = QString::fromLatin1(text);
    return false;
}

/// The same with %1 replaced by `name`.
inline bool failFor(QString &error, const char *text, const QString &name)
{
    error = QString::fromLatin1(text).arg(name);
    return false;
}

} // namespace vlywallet::sendtexts
