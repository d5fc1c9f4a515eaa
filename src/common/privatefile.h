#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vlywallet {

/// Replaces the file at path with data: written to a new owner-only (0600) file beside it,
/// flushed to the disk, then renamed over path. So path holds either its earlier content or all
/// of data, never a part of either, also after a full disk, an I/O error or a power loss. False
/// on any failure; path is then as it was and no temporary file is left behind.
[[nodiscard]] bool WritePrivateFile(const QString &path, const QByteArray &data);

/// Leaves the regular file at path readable and writable by its owner only (0600): creates it
/// empty when it is missing and create is true, and takes wider rights from one that exists.
/// Anything else at path is left alone. False when the file is not there or not owner-only
/// afterwards.
bool KeepFileOwnerOnly(const QString &path, bool create);

/// Creates path holding data, owner-only (0600), flushed to the disk. False when anything is
/// at path already (it is never replaced) or on any failure (a part-written file is removed).
[[nodiscard]] bool CreatePrivateFile(const QString &path, const QByteArray &data);

/// Up to maxBytes from the start of the file at path when it is a regular file; nothing when it
/// is missing, unreadable, or a folder, a FIFO, a socket or a device (opening one never waits).
[[nodiscard]] std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes);

} // namespace vlywallet
