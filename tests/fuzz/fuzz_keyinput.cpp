// Feeds untrusted key input to the decoders: a recovery phrase, hex text, private-key text and
// a key file picked by the user. The first byte chooses the decoder, the rest is the input.
// Besides crashes and sanitizer reports, the invariants below abort on a wrong result.

#include "common/hex.h"
#include "common/log/logger.h"
#include "core/crypto/hex.h"
#include "core/crypto/sha256.h"
#include "core/entropycryptor.h"
#include "core/keyfile.h"
#include "core/keygenerator.h"
#include "core/mnemonic/mnemonicgenerator.h"
#include "fixtures/home/temporaryhome.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

using vlywallet::KeyGenerator;
using vlywallet::secure_bytes_t;
namespace mnemonic = vlywallet::mnemonic_generator;

namespace {

QString g_keyFilePath;

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string lowered(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

void fuzzPhrase(const std::string &input)
{
    secure_bytes_t bytes;
    try {
        bytes = mnemonic::fromWordlist(input, mnemonic::Language::English);
    } catch (const std::exception &) {
        require(!KeyGenerator::Instance().IsMnemonicValid(input));
        require(!KeyGenerator::Instance().InitMnemonic(input));
        return;
    }
    // The canonical phrase of the bytes is the input, lowercased with single spaces.
    std::string canonical;
    std::string word;
    for (const char c : lowered(input) + ' ') {
        if (c != ' ') {
            word.push_back(c);
        } else if (!word.empty()) {
            canonical += (canonical.empty() ? "" : " ") + word;
            word.clear();
        }
    }
    require(mnemonic::toWordlist(bytes, mnemonic::Language::English) == canonical);
    if (KeyGenerator::Instance().InitMnemonic(input)) {
        require(bytes.size() <= 32);
        require(KeyGenerator::Instance().GetMnemonic() == input);
    }
}

void fuzzHex(const std::string &input)
{
    const secure_bytes_t bytes = vlywallet::HexToBytes(input);
    const std::string digits = input.rfind("0x", 0) == 0 ? input.substr(2) : input;
    bool valid = digits.size() >= 2 && digits.size() % 2 == 0;
    for (const char c : digits) {
        valid = valid && isHexDigit(c);
    }
    require(valid == !bytes.empty());
    if (valid) {
        require(vlywallet::BytesToHex(bytes) == lowered(digits));
    }
    try {
        const std::vector<uint8_t> loose = vlywallet::core::hex::toByteArray(input);
        require(loose.size() == (input.size() + 1) / 2);
    } catch (const std::invalid_argument &) {
    }
}

void fuzzPrivateKeyText(const std::string &input)
{
    const std::string hex = KeyGenerator::DecodePrivateKey(input);
    require(hex.empty() || (hex.size() == 64 && vlywallet::BytesToHex(vlywallet::HexToBytes(hex)) == hex));
    if (KeyGenerator::Instance().InitPrivateKey(input)) {
        require(KeyGenerator::Instance().GetPrivateKey().size() == 32);
        require(KeyGenerator::Instance().GetMultichainPrivateKey().size() == 56);
    }
}

// Input: one byte for the password's length (up to 15), the password, then the file.
void fuzzKeyFile(const std::string &input)
{
    if (input.empty()) {
        return;
    }
    const std::size_t passwordLength = std::min<std::size_t>(uint8_t(input[0]) % 16, input.size() - 1);
    const std::string password = input.substr(1, passwordLength);
    const std::string content = input.substr(1 + passwordLength);
    {
        QFile file(g_keyFilePath);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(content.data(), static_cast<qint64>(content.size()))
                == static_cast<qint64>(content.size()));
    }
    const bool valid = KeyFile::IsKeyFilePathValid(g_keyFilePath);
    secure_bytes_t bytes;
    const bool decrypted = vlywallet::EntropyCryptor::LoadEntropy(bytes, QFile(g_keyFilePath), password);
    require(valid || !decrypted);
    if (decrypted) {
        require(SHA256::bytesToHexHash(bytes) == content.substr(0, 64));
    }
    const bool loaded = KeyFile::LoadKeyFile(QString::fromStdString(password), g_keyFilePath);
    require(!loaded || decrypted);
    if (loaded) {
        require(KeyGenerator::Instance().GetEntropy() == bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Nothing is logged: the refusals would only slow the run down.
    vlywallet::log::Logger::instance().setMaxSeverity(vlywallet::log::Severity::None);
    // HOME for the whole run, removed when the process exits.
    static vlywallet::testing::TemporaryHome home;
    require(home.isValid());
    require(QDir().mkpath(KeyFile::GetAppHomePath()));
    g_keyFilePath = home.filePath(QStringLiteral("picked.keys"));
    // A key held from the start, as in the running wallet.
    require(KeyGenerator::Instance().InitNew());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        fuzzPhrase(input);
        break;
    case 1:
        fuzzHex(input);
        break;
    case 2:
        fuzzPrivateKeyText(input);
        break;
    default:
        fuzzKeyFile(input);
        break;
    }
    return 0;
}
