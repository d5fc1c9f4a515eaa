#pragma once

// Shared by the wallet page tests: a temporary home folder, published key vectors, reading and
// writing key files, and the checks of saving an imported key.

#include "common/hex.h"
#include "fixtures/log/memorylogsink.h"
#include "core/entropycryptor.h"
#include "core/keyfile.h"
#include "core/keygenerator.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <exception>
#include <memory>
#include <string>

namespace pagetest {

using testlog::installMemorySink;
using testlog::MemorySink;

// BIP-39 English test vectors (entropy = key bytes).
inline const QString kPhrase7f = QStringLiteral(
    "legal winner thank year wave sausage worth useful legal winner thank year wave sausage worth "
    "useful legal winner thank year wave sausage worth title");
inline std::string repeatedByte(const char *byteHex)
{
    std::string hex;
    for (int i = 0; i < 32; ++i)
        hex += byteHex;
    return hex;
}
inline const std::string kKey7fHex = repeatedByte("7f");
inline const QString kPhrase80 = QStringLiteral(
    "letter advice cage absurd amount doctor acoustic avoid letter advice cage absurd amount doctor "
    "acoustic avoid letter advice cage absurd amount doctor acoustic bless");
inline const std::string kKey80Hex = repeatedByte("80");
inline const std::string kKey01Hex = std::string(62, '0') + "01";

/// HOME pointed at a temporary folder for the whole test process; set it before anything asks
/// QStandardPaths.
class TemporaryHome
{
public:
    TemporaryHome() { qputenv("HOME", m_home.path().toUtf8()); }

    bool isValid() const { return m_home.isValid(); }
    QString path() const { return m_home.path(); }
    QString dataFolder() const { return m_home.path() + QStringLiteral("/.vlywallet"); }
    QString defaultKeyFile() const { return dataFolder() + QStringLiteral("/vlywallet.keys"); }

    /// An empty data folder (any earlier content removed).
    bool resetDataFolder()
    {
        QDir(dataFolder()).removeRecursively();
        return QDir().mkpath(dataFolder());
    }
    bool removeDataFolder() { return QDir(dataFolder()).removeRecursively(); }

private:
    QTemporaryDir m_home;
};

/// The held key as lowercase hex; empty while none is held.
inline std::string heldKeyHex()
{
    try {
        return vlywallet::BytesToHex(vlywallet::KeyGenerator::Instance().GetPrivateKey());
    } catch (const std::exception &) {
        return std::string();
    }
}

/// Sets the held key without any page.
inline bool holdKey(const std::string &hex)
{
    return vlywallet::KeyGenerator::Instance().InitPrivateKey(vlywallet::HexToBytes(hex));
}

inline bool writeKeyFile(const QString &path, const std::string &keyHex, const QString &password)
{
    return vlywallet::EntropyCryptor::SaveEntropy(vlywallet::HexToBytes(keyHex), QFile(path),
                                                  password.toStdString());
}

/// The key a key file holds under the password, as hex; empty when it does not load.
inline std::string keyFileKeyHex(const QString &path, const QString &password)
{
    vlywallet::secure_bytes_t bytes;
    if (!vlywallet::EntropyCryptor::LoadEntropy(bytes, QFile(path), password.toStdString()))
        return std::string();
    return vlywallet::BytesToHex(bytes);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

/// The rows of saving an imported key: `valid` sets `validKeyHex`, `invalid` is refused with
/// `invalidMessage`.
inline void addSaveWalletFileRows(const QString &valid, const QString &invalid, const QString &invalidMessage,
                                  const std::string &validKeyHex)
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("removeDataFolder");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("heldKey");
    const QString accepted = QString::fromStdString(validKeyHex);
    const QString unchanged = QString::fromStdString(kKey01Hex);
    QTest::newRow("saved") << valid << QStringLiteral("123456789") << false << QString() << accepted;
    QTest::newRow("invalid key") << invalid << QStringLiteral("123456789") << false << invalidMessage << unchanged;
    QTest::newRow("short password keeps the accepted key")
        << valid << QStringLiteral("12345678") << false << QStringLiteral("Password must be at least 9 symbols long!")
        << accepted;
    QTest::newRow("save fails") << valid << QStringLiteral("123456789") << true
                                << QStringLiteral("Failed to save wallet file!") << accepted;
}

/// One row of `addSaveWalletFileRows` on a new import page whose key property `setKey` writes;
/// the held key is kKey01Hex before.
template <typename Page>
void checkSaveWalletFile(QObject *parent, TemporaryHome &home, void (Page::*setKey)(const QString &))
{
    QFETCH(QString, key);
    QFETCH(QString, password);
    QFETCH(bool, removeDataFolder);
    QFETCH(QString, message);
    QFETCH(QString, heldKey);
    const QByteArray earlier = QByteArray(97, 'e');
    if (removeDataFolder)
        QVERIFY(home.removeDataFolder());
    else
        QVERIFY(writeBytes(home.defaultKeyFile(), earlier));
    Page page(parent);
    (page.*setKey)(key);
    page.setPassword(password);
    QSignalSpy errors(&page, &Page::error);
    QSignalSpy opened(&page, &Page::OpenMainMenu);

    const bool saved = page.saveWalletFile();

    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(opened.count(), saved ? 1 : 0);
    QCOMPARE(errors.count(), saved ? 0 : 1);
    if (!saved)
        QCOMPARE(errors.at(0).at(0).toString(), message);
    QCOMPARE(QString::fromStdString(heldKeyHex()), heldKey);
    if (saved)
        QCOMPARE(QString::fromStdString(keyFileKeyHex(home.defaultKeyFile(), password)), heldKey);
    else if (!removeDataFolder)
        QCOMPARE(fileBytes(home.defaultKeyFile()), earlier);
}

} // namespace pagetest
