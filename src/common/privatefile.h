#pragma once

#include <QByteArray>
#include <QString>

namespace vlywallet {

/// Creates or truncates the file at path, readable and writable by its owner only (0600, also
/// for a file that existed with wider rights), writes all of data and flushes it to the disk.
/// False on any failure: a file that may be incomplete is never reported as written.
[[nodiscard]] bool WritePrivateFile(const QString &path, const QByteArray &data);

} // namespace vlywallet
