#pragma once

#include <QByteArray>
#include <QString>

namespace vlywallet {

/// Creates or truncates the file at path, readable and writable by its owner only (0600, also
/// for a file that existed with wider rights), writes all of data and flushes it to the disk.
/// False on any failure: a file that may be incomplete is never reported as written.
[[nodiscard]] bool WritePrivateFile(const QString &path, const QByteArray &data);

/// Leaves the regular file at path readable and writable by its owner only (0600): creates it
/// empty when it is missing and create is true, and takes wider rights from one that exists.
/// Anything else at path is left alone. False when the file is not there or not owner-only
/// afterwards.
bool KeepFileOwnerOnly(const QString &path, bool create);

} // namespace vlywallet
