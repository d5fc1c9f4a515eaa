#pragma once

// Failure texts that both sends show, and the way the builders report one.

#include <QString>

namespace vlywallet::sendtexts {

inline constexpr const char *kNoUtxos = "No UTXOs to use for this transaction!";
inline constexpr const char *kSignFailed = "Failed to sign transaction, aborting!";
inline constexpr const char *kBroadcastEmpty = "Failed to send transaction!";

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
