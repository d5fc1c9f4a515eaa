#pragma once

#include "common/securetypes.h"

#include <QByteArray>
#include <QFile>

#include <optional>

namespace vlywallet {

/// Writes and reads the key file's content: the hex SHA-256 of the 32 key bytes, ":", then the
/// key bytes under AES-256-CBC (key: SHA-256 of the password's UTF-8 bytes, a fixed
/// initialisation vector, no padding block). Exactly 97 bytes. Stateless; never logs.
class EntropyCryptor
{
public:
    EntropyCryptor() = delete;

    /// The length of a key file.
    static constexpr qint64 FILE_SIZE = 97;
    /// Where the ":" stands, after the 64 hex digits of the check value.
    static constexpr int SEPARATOR_INDEX = 64;
    /// The key bytes a file holds.
    static constexpr int KEY_SIZE = 32;

    /// AES256::encrypt of the bytes: 48 bytes for 32.
    [[nodiscard]] static secure_bytes_t Encrypt(const secure_bytes_t &bytes, const secure_string_t &password);
    /// AES256::decrypt of whole blocks: as many bytes as given.
    [[nodiscard]] static secure_bytes_t Decrypt(const secure_bytes_t &bytes, const secure_string_t &password);

    /// Writes the file for 32 key bytes, owner-only (0600), through a temporary file renamed
    /// over it. False when the bytes are not 32 or the file cannot be written completely; the
    /// earlier file is then as it was.
    [[nodiscard]] static bool SaveEntropy(const secure_bytes_t &bytes, const QFile &file,
                                          const secure_string_t &password);
    /// Reads a file of the key file's shape; true only when the password is right, and only then
    /// are the key bytes put into `bytes`.
    [[nodiscard]] static bool LoadEntropy(secure_bytes_t &bytes, const QFile &file,
                                          const secure_string_t &password);

    /// True when the content has the key file's shape: 97 bytes whose first ":" is at index 64.
    [[nodiscard]] static bool HasKeyFileShape(const QByteArray &content);
    /// True when the content has the key file's shape and its check value is that of the key
    /// bytes: the file holds this key, under whatever password.
    [[nodiscard]] static bool HoldsKey(const QByteArray &content, const secure_bytes_t &key);
    /// The start of the file at path, up to one byte more than a key file holds, so a larger
    /// file is told apart without reading it whole; nothing when it does not open or is not a
    /// regular file (a FIFO would hold the caller until something writes to it).
    [[nodiscard]] static std::optional<QByteArray> ReadHead(const QString &path);
};

} // namespace vlywallet
