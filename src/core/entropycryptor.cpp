#include "core/entropycryptor.h"

#include "common/hex.h"
#include "common/privatefile.h"
#include "core/crypto/aes256.h"
#include "core/crypto/sha256.h"

#include <QFileInfo>

#include <array>
#include <openssl/crypto.h>

namespace vlywallet {

namespace {

// The initialisation vector of every key file, in both directions. It is never written to the
// files, so a key file made by another build of the wallet opens here only when that build used
// exactly these bytes: never change them.
constexpr std::array<uint8_t, AES256::BLOCK_SIZE> kKeyFileIv = {
    0xbc, 0x17, 0x44, 0x2b, 0xf5, 0x4c, 0x94, 0x3a, 0x74, 0x34, 0x60, 0xc3, 0x63, 0xd1, 0x30, 0x08,
};

secure_bytes_t keyFileIv()
{
    return secure_bytes_t(kKeyFileIv.begin(), kKeyFileIv.end());
}

secure_bytes_t passwordKey(const secure_string_t &password)
{
    return SHA256::stringToBytesHash(password);
}

} // namespace

secure_bytes_t EntropyCryptor::Encrypt(const secure_bytes_t &bytes, const secure_string_t &password)
{
    secure_bytes_t key = passwordKey(password);
    secure_bytes_t cipher = AES256::encrypt(keyFileIv(), key, bytes);
    Wipe(key);
    return cipher;
}

secure_bytes_t EntropyCryptor::Decrypt(const secure_bytes_t &bytes, const secure_string_t &password)
{
    secure_bytes_t key = passwordKey(password);
    secure_bytes_t plain = AES256::decrypt(keyFileIv(), key, bytes);
    Wipe(key);
    return plain;
}

bool EntropyCryptor::SaveEntropy(const secure_bytes_t &bytes, const QFile &file,
                                 const secure_string_t &password)
{
    if (bytes.size() != KEY_SIZE) {
        return false;
    }
    const std::string check = SHA256::bytesToHexHash(bytes);
    secure_bytes_t cipher = Encrypt(bytes, password);
    cipher.resize(bytes.size()); // the zero block after the key is not stored
    QByteArray content;
    content.reserve(static_cast<int>(FILE_SIZE));
    content.append(check.data(), static_cast<int>(check.size()));
    content.append(':');
    content.append(reinterpret_cast<const char *>(cipher.data()), static_cast<int>(cipher.size()));
    const bool written = WritePrivateFile(QFileInfo(file).absoluteFilePath(), content);
    Wipe(cipher);
    return written;
}

bool EntropyCryptor::LoadEntropy(secure_bytes_t &bytes, const QFile &file, const secure_string_t &password)
{
    const std::optional<QByteArray> content = ReadHead(QFileInfo(file).absoluteFilePath());
    // Anything but the key file's shape is refused before decryption, which wants whole blocks.
    if (!content || !HasKeyFileShape(*content)) {
        return false;
    }
    const QByteArray cipherText = content->mid(SEPARATOR_INDEX + 1);
    secure_bytes_t plain = Decrypt(secure_bytes_t(cipherText.begin(), cipherText.end()), password);
    if (!HoldsKey(*content, plain)) {
        Wipe(plain);
        return false;
    }
    Wipe(bytes);
    bytes = std::move(plain);
    return true;
}

bool EntropyCryptor::HasKeyFileShape(const QByteArray &content)
{
    return content.size() == FILE_SIZE && content.indexOf(':') == SEPARATOR_INDEX;
}

bool EntropyCryptor::HoldsKey(const QByteArray &content, const secure_bytes_t &key)
{
    if (!HasKeyFileShape(content)) {
        return false;
    }
    const std::string check = SHA256::bytesToHexHash(key);
    return check.size() == static_cast<std::size_t>(SEPARATOR_INDEX)
        && CRYPTO_memcmp(check.data(), content.constData(), check.size()) == 0;
}

std::optional<QByteArray> EntropyCryptor::ReadHead(const QString &path)
{
    return ReadRegularFile(path, FILE_SIZE + 1);
}

} // namespace vlywallet
