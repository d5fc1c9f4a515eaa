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

#include <csignal>
#include <exception>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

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
/// The key of a wallet that was on the machine before; no page test sets it.
inline const std::string kKey5aHex = repeatedByte("5a");

/// Files longer than `bytes` cannot be written while it lives, as on a full disk: write() fails
/// part-way with EFBIG (SIGXFSZ is ignored meanwhile). A negative size sets no limit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        if (bytes < 0)
            return;
        m_set = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        if (!m_set)
            return;
        m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = m_previous;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set) {
            ::setrlimit(RLIMIT_FSIZE, &m_previous);
            ::signal(SIGXFSZ, m_previousHandler);
        }
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// False when a limit was asked for and could not be set.
    bool isValid(qint64 bytes) const { return bytes < 0 || m_set; }

private:
    struct rlimit m_previous {};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_set{false};
};

/// The entries of a folder (files of every kind, no "." or "..").
inline QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

/// Backups of the default key file in the data folder.
inline QStringList keyFileBackups(const QString &dataFolder)
{
    return QDir(dataFolder).entryList({QStringLiteral("vlywallet.keys.*.bak")}, QDir::Files | QDir::Hidden, QDir::Name);
}

inline int fileModeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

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
/// `invalidMessage`. `earlier` is what the data folder held before: "junk" (97 bytes that are no
/// key file), "other key" (a key file of kKey5aHex) or "no folder".
inline void addSaveWalletFileRows(const QString &valid, const QString &invalid, const QString &invalidMessage,
                                  const std::string &validKeyHex)
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<qint64>("sizeLimit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("heldKey");
    const QString accepted = QString::fromStdString(validKeyHex);
    const QString unchanged = QString::fromStdString(kKey01Hex);
    const QString junk = QStringLiteral("junk");
    const QString otherKey = QStringLiteral("other key");
    const QString failed = QStringLiteral("Failed to save wallet file!");
    QTest::newRow("saved") << valid << QStringLiteral("123456789") << junk << qint64(-1) << QString() << accepted;
    QTest::newRow("saved over another key, which is kept")
        << valid << QStringLiteral("123456789") << otherKey << qint64(-1) << QString() << accepted;
    QTest::newRow("invalid key") << invalid << QStringLiteral("123456789") << junk << qint64(-1) << invalidMessage
                                 << unchanged;
    QTest::newRow("short password keeps the accepted key")
        << valid << QStringLiteral("12345678") << junk << qint64(-1)
        << QStringLiteral("Password must be at least 9 symbols long!") << accepted;
    QTest::newRow("save fails") << valid << QStringLiteral("123456789") << QStringLiteral("no folder") << qint64(-1)
                                << failed << accepted;
    QTest::newRow("write fails part-way over junk")
        << valid << QStringLiteral("123456789") << junk << qint64(40) << failed << accepted;
    QTest::newRow("write fails part-way over another key")
        << valid << QStringLiteral("123456789") << otherKey << qint64(40) << failed << accepted;
    QTest::newRow("nothing can be written over another key")
        << valid << QStringLiteral("123456789") << otherKey << qint64(0) << failed << accepted;
}

/// One row of `addSaveWalletFileRows` on a new import page whose key property `setKey` writes;
/// the held key is kKey01Hex before.
template <typename Page>
void checkSaveWalletFile(QObject *parent, TemporaryHome &home, void (Page::*setKey)(const QString &))
{
    QFETCH(QString, key);
    QFETCH(QString, password);
    QFETCH(QString, earlier);
    QFETCH(qint64, sizeLimit);
    QFETCH(QString, message);
    QFETCH(QString, heldKey);
    if (earlier == QLatin1String("no folder"))
        QVERIFY(home.removeDataFolder());
    else if (earlier == QLatin1String("other key"))
        QVERIFY(writeKeyFile(home.defaultKeyFile(), kKey5aHex, QStringLiteral("an older password")));
    else
        QVERIFY(writeBytes(home.defaultKeyFile(), QByteArray(97, 'e')));
    const QByteArray before = fileBytes(home.defaultKeyFile());
    Page page(parent);
    (page.*setKey)(key);
    page.setPassword(password);
    QSignalSpy errors(&page, &Page::error);
    QSignalSpy opened(&page, &Page::OpenMainMenu);

    bool saved = false;
    {
        FileSizeLimit limit(sizeLimit);
        QVERIFY(limit.isValid(sizeLimit));
        saved = page.saveWalletFile();
    }

    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(opened.count(), saved ? 1 : 0);
    QCOMPARE(errors.count(), saved ? 0 : 1);
    if (!saved)
        QCOMPARE(errors.at(0).at(0).toString(), message);
    QCOMPARE(QString::fromStdString(heldKeyHex()), heldKey);
    if (earlier == QLatin1String("no folder"))
        return;
    const QStringList backups = keyFileBackups(home.dataFolder());
    if (saved) {
        QCOMPARE(QString::fromStdString(keyFileKeyHex(home.defaultKeyFile(), password)), heldKey);
        QCOMPARE(fileModeOf(home.defaultKeyFile()), 0600);
        // Only a key file of another key is worth keeping; it is kept whole, owner-only.
        QCOMPARE(backups.size(), earlier == QLatin1String("other key") ? 1 : 0);
        if (!backups.isEmpty()) {
            const QString backup = home.dataFolder() + QLatin1Char('/') + backups.constFirst();
            QCOMPARE(fileBytes(backup), before);
            QCOMPARE(fileModeOf(backup), 0600);
        }
        QCOMPARE(folderEntries(home.dataFolder()).size(), 1 + backups.size());
    } else {
        // The earlier file byte for byte, and no temporary file or part of a backup beside it.
        QCOMPARE(fileBytes(home.defaultKeyFile()), before);
        QCOMPARE(folderEntries(home.dataFolder()), QStringList{QStringLiteral("vlywallet.keys")});
    }
}

} // namespace pagetest
