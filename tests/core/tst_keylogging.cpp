#include "common/hex.h"
#include "common/log/filesink.h"
#include "common/log/logger.h"
#include "core/keyfile.h"
#include "core/keygenerator.h"
#include "fixtures/home/temporaryhome.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

using vlywallet::BytesToHex;
using vlywallet::KeyGenerator;
using vlywallet::secure_bytes_t;
using namespace vlywallet::log;

namespace {

KeyGenerator &keys()
{
    return KeyGenerator::Instance();
}

} // namespace

// Runs every key and key-file operation with the logger at verbose into a real log file, then
// searches the file for anything secret.
class TestKeyLogging : public QObject
{
    Q_OBJECT

private:
    vlywallet::testing::TemporaryHome m_home;
    QString m_logPath;
    QStringList m_secrets;
    QStringList m_publics;

    // The key in the forms it could leak in: its hex (both cases, and every 8-byte window, as
    // the private-key payload spreads it in runs of 8), its text and its phrase (whole, and
    // every pair of neighbouring words).
    void rememberKey()
    {
        const secure_bytes_t key = keys().GetPrivateKey();
        const QString hexText = QString::fromStdString(BytesToHex(key));
        for (int i = 0; i + 16 <= hexText.size(); i += 2) {
            m_secrets << hexText.mid(i, 16) << hexText.mid(i, 16).toUpper();
        }
        m_secrets << QString::fromStdString(keys().GetMultichainPrivateKey());
        const QString phrase = QString::fromStdString(keys().GetMnemonic());
        m_secrets << phrase;
        const QStringList words = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i + 1 < words.size(); ++i) {
            m_secrets << words[i] + QLatin1Char(' ') + words[i + 1];
        }
        m_publics << QString::fromStdString(keys().GetAddress()) << keys().GetScripthashReversed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir().mkpath(KeyFile::GetAppHomePath()));
        m_logPath = m_home.filePath(QStringLiteral("vlywallet.log"));
        Logger::instance().removeAllSinks();
        Logger::instance().setMaxSeverity(Severity::Verbose);
        Logger::instance().addSink(std::make_shared<FileSink>(m_logPath.toStdString()));
    }

    void cleanupTestCase() { Logger::instance().removeAllSinks(); }

    void nothingSecretReachesTheLog()
    {
        const QString password = QStringLiteral("hunter2-Passw0rd");
        const QString wrongPassword = QStringLiteral("wrong-Passw0rd-42");
        m_secrets << password << wrongPassword;

        QVERIFY(keys().InitNew());
        rememberKey();
        (void)keys().GetHash160();
        (void)keys().GetPublicKey(true);
        QVERIFY(KeyFile::CreateKeyFile(true));
        QVERIFY(KeyFile::SaveNewKeyFile(password, true));
        const QString keyFilePath = KeyFile::GetKeyFilePath();
        QVERIFY(!KeyFile::LoadKeyFile(wrongPassword, keyFilePath));
        QVERIFY(KeyFile::LoadKeyFile(password, keyFilePath));
        QVERIFY(KeyFile::ChangePassword(wrongPassword, password));

        // A phrase typed in capitals, restored; then one with a mistyped word, refused.
        const std::string phrase = keys().GetMnemonic();
        QVERIFY(keys().InitNew());
        rememberKey();
        const std::string typed = QString::fromStdString(phrase).toUpper().toStdString();
        m_secrets << QString::fromStdString(typed);
        QVERIFY(keys().InitMnemonic(typed));
        const std::string mistyped = phrase.substr(0, phrase.rfind(' ')) + " zebrafish";
        m_secrets << QStringLiteral("zebrafish");
        QVERIFY(!keys().InitMnemonic(mistyped));
        QVERIFY(!keys().IsMnemonicValid(phrase + "\t"));

        // Imports of private-key text and hex; refused texts too.
        QVERIFY(keys().InitNew());
        rememberKey();
        const std::string text = keys().GetMultichainPrivateKey();
        const std::string hexKey = BytesToHex(keys().GetPrivateKey());
        QVERIFY(keys().InitNew());
        QVERIFY(keys().InitPrivateKey(text));
        QVERIFY(keys().InitNew());
        rememberKey();
        QVERIFY(keys().InitPrivateKey("0x" + hexKey));
        QVERIFY(!keys().InitPrivateKey("0x" + hexKey.substr(0, 62)));
        QVERIFY(!keys().InitPrivateKey(std::string(64, '0')));
        rememberKey();
        Logger::instance().removeAllSinks();

        QFile file(m_logPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        // The log works: the public traces and the refusals' reasons are there.
        for (const QString &value : qAsConst(m_publics)) {
            QVERIFY2(log.contains(value), qPrintable(value));
        }
        QVERIFY(log.contains(QStringLiteral("Invalid word.")));
        QVERIFY(log.contains(QStringLiteral("Invalid character.")));
        QVERIFY(log.contains(QStringLiteral("toWordList() - data has invalid length.")));
        QVERIFY(log.contains(QStringLiteral("secp256k1_key::setPrivKey() : key is out of range.")));
        QVERIFY(m_secrets.size() > 100);
        for (const QString &secret : qAsConst(m_secrets)) {
            QVERIFY2(!log.contains(secret, Qt::CaseInsensitive), "a secret reached the log");
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyLogging)
#include "tst_keylogging.moc"
