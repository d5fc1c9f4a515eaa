/*
 * Checks what the readers of ./config.ini make of a file that is absent, partial, malformed, not a
 * regular file or holds unusable ports. init() makes a new folder for each row and steps into it,
 * so the relative file name leads to that row's own file; cleanup() steps out and removes it.
 * Except in the test of repeated reads, the record handed in comes from Untouched(), which makes a
 * field that was filled and one that was left alone tell apart. Tests that count warnings put a
 * memory sink into the process-wide logger and take it out again.
 */
#include "app/initsentry.h"
#include "config/hostsetting.h"
#include "config/vlywalletconfigurator.h"
#include "fixtures/files/fileprobe.h"
#include "fixtures/log/memorylogsink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <sys/stat.h>

using vlywallet::config::HostSetting;
using vlywallet::config::VlywalletConfigurator;
using vlywallet::core::api::ElectrumServiceConfig;

namespace {

// Replaces the file and reports a failed open or a short write as false. The local QFile closes on
// return, so the content has reached the file before a reader opens it.
bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

/// A record that differs from every value the reader could write.
ElectrumServiceConfig Untouched()
{
    ElectrumServiceConfig config;
    config.secure = QUrl(QStringLiteral("ssl://untouched.invalid:1"));
    config.unsecure = QUrl(QStringLiteral("tcp://untouched.invalid:2"));
    // The default is false, so a record that was filled with defaults differs here too.
    config.useSecure = true;
    return config;
}

// Compares field by field. A field added to the record must be added here as well, or a change to
// it goes unseen by the tests that expect an untouched record.
bool Same(const ElectrumServiceConfig &a, const ElectrumServiceConfig &b)
{
    return a.secure == b.secure && a.unsecure == b.unsecure && a.useSecure == b.useSecure;
}

} // namespace

class TestVlywalletConfigurator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A folder for each row, not for the class: a config.ini left by one row would otherwise
        // set the values of the next.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }

    void cleanup()
    {
        // Leaves the folder before it is removed, so the process does not stay in a current folder
        // that no longer exists.
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
    }

    void withoutFileEveryDefaultApplies()
    {
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        // A file that does not exist counts as a success with defaults, unlike a file that cannot
        // be parsed.
        QVERIFY(reader.GetServiceConfig(u"Electrum", config));
        QCOMPARE(config.useSecure, false);
        // Both defaults share host and port and differ by the scheme alone, https against http.
        QCOMPARE(config.secure, QUrl(QStringLiteral("https://127.0.0.1:50001")));
        QCOMPARE(config.unsecure, QUrl(QStringLiteral("http://127.0.0.1:50001")));
        QCOMPARE(config.unsecure.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(config.unsecure.port(), 50001);
        QCOMPARE(config.secure.port(), 50001);
        QVERIFY(!QFile::exists(QStringLiteral("config.ini"))); // never written

        QString name;
        QVERIFY(reader.GetDatabaseName(name));
        QCOMPARE(name, QStringLiteral("vlywallet.db"));
    }

    // Text is false when it is empty, "0" or "false" in any letter case. Other text is true, so
    // "yes" switches the secure URL on.
    void useSecureFollowsQtTextToBool_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("useSecure");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("yes") << QByteArray("yes") << true;
        QTest::newRow("TRUE") << QByteArray("TRUE") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("FALSE") << QByteArray("FALSE") << false;
        QTest::newRow("False") << QByteArray("False") << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }
    void useSecureFollowsQtTextToBool()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, useSecure);
        QVERIFY(WriteFile(QStringLiteral("config.ini"), "[Electrum]\nUseSecure=" + value + "\n"));
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        // Preset to the opposite of the expected value, so a call that never sets the field fails
        // in the true rows and in the false rows.
        config.useSecure = !useSecure;
        QVERIFY(reader.GetServiceConfig(u"Electrum", config));
        QCOMPARE(config.useSecure, useSecure);
    }

    void givenKeysAreReadAndMissingOnesDefault()
    {
        QVERIFY(WriteFile(QStringLiteral("config.ini"),
                          "[Electrum]\nSecure=ssl://electrum.example.org:50002\nUseSecure=true\n"
                          "[Database]\nName=other.db\n"));
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        QVERIFY(reader.GetServiceConfig(u"Electrum", config));
        QVERIFY(config.useSecure);
        QCOMPARE(config.secure.host(), QStringLiteral("electrum.example.org"));
        QCOMPARE(config.secure.port(), 50002);
        // Defaults apply key by key: the file gives Secure and UseSecure, and Unsecure still gets
        // its own default.
        QCOMPARE(config.unsecure, QUrl(QStringLiteral("http://127.0.0.1:50001")));

        QString name;
        QVERIFY(reader.GetDatabaseName(name));
        QCOMPARE(name, QStringLiteral("other.db"));
    }

    void eachCallReadsTheFileAnew()
    {
        // One reader serves both reads, so a value it kept from the first call would show in the
        // second.
        VlywalletConfigurator reader;
        ElectrumServiceConfig config;
        QVERIFY(WriteFile(QStringLiteral("config.ini"), "[Electrum]\nUnsecure=tcp://10.0.0.1:1\n"));
        QVERIFY(reader.GetServiceConfig(u"Electrum", config));
        QCOMPARE(config.unsecure.host(), QStringLiteral("10.0.0.1"));
        // Qt sees a change by size and time stamp; another length makes it certain within a second.
        QVERIFY(WriteFile(QStringLiteral("config.ini"), "[Electrum]\nUnsecure=tcp://10.0.0.22:22\n"));
        QVERIFY(reader.GetServiceConfig(u"Electrum", config));
        QCOMPARE(config.unsecure.host(), QStringLiteral("10.0.0.22"));
    }

    // The service name is matched with its letter case. A name that does not match is still a
    // success, so the return value does not tell the caller whether the record was filled.
    void otherServiceNamesFillNothing_data()
    {
        QTest::addColumn<QString>("service");
        QTest::newRow("lower case") << QStringLiteral("electrum");
        QTest::newRow("upper case") << QStringLiteral("ELECTRUM");
        QTest::newRow("other") << QStringLiteral("Database");
        QTest::newRow("empty") << QString();
    }
    void otherServiceNamesFillNothing()
    {
        QFETCH(QString, service);
        // The file holds values that differ from the untouched record, so a reader that ignored
        // the service name would be noticed.
        QVERIFY(WriteFile(QStringLiteral("config.ini"),
                          "[Electrum]\nUseSecure=false\nUnsecure=tcp://10.0.0.1:1\n"));
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        QVERIFY(reader.GetServiceConfig(service, config));
        QVERIFY(Same(config, Untouched()));
    }

    void unparsableFileFailsAndLeavesTheRecord()
    {
        // A section header without its closing bracket is a format error for Qt's INI reader.
        QVERIFY(WriteFile(QStringLiteral("config.ini"), "[Electrum\nUseSecure=false\n"));
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        QVERIFY(!reader.GetServiceConfig(u"Electrum", config));
        // The failure must come before the first field is set: a caller that keeps its old record
        // after false must not find it half filled.
        QVERIFY(Same(config, Untouched()));
    }

    // Something that is not a regular file at "./config.ini" (a FIFO would wait for a writer)
    // is not read by any reader of the file: each says so in the log and takes its defaults.
    void nonRegularFileIsNotRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reader");
        for (const char *kind : {"fifo", "folder"}) {
            // Crosses two kinds with four readers, which gives eight rows. The names are matched
            // again in the test below, where "dsn" is what the last branch handles.
            for (const char *reader : {"electrum", "database", "host", "dsn"})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(reader))))
                    << QString::fromLatin1(kind) << QString::fromLatin1(reader);
        }
    }
    void nonRegularFileIsNotRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reader);
        // An absolute path in the file system's encoding for mkfifo(). It is the same entry the
        // readers find as ./config.ini, because init() made this folder the current one.
        const QByteArray path = QFile::encodeName(m_dir->filePath(QStringLiteral("config.ini")));
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(QString::fromLocal8Bit(path)));
        // Installed before the reader runs, so that its warning is caught.
        const auto log = testlog::installMemorySink();

        // Each reader is wrapped to return its outcome as one text. The four can then share the
        // guarded call and the comparison below, although their results have different types.
        std::function<QString()> read;
        QString expected;
        if (reader == QLatin1String("electrum")) {
            read = [] {
                ElectrumServiceConfig config = Untouched();
                const bool ok = VlywalletConfigurator().GetServiceConfig(u"Electrum", config);
                return QStringLiteral("%1 %2 %3 %4")
                    .arg(ok)
                    .arg(config.useSecure)
                    .arg(config.secure.toString(), config.unsecure.toString());
            };
            // Reads as success, useSecure off, then the secure and the unsecure default; arg()
            // writes a bool as 1 or 0.
            expected = QStringLiteral("1 0 https://127.0.0.1:50001 http://127.0.0.1:50001");
        } else if (reader == QLatin1String("database")) {
            read = [] {
                QString name;
                const bool ok = VlywalletConfigurator().GetDatabaseName(name);
                return QStringLiteral("%1 %2").arg(ok).arg(name);
            };
            expected = QStringLiteral("1 vlywallet.db");
        } else if (reader == QLatin1String("host")) {
            read = [] { return HostSetting::Read("CardApi/Host", "fallback.example"); };
            expected = QStringLiteral("fallback.example");
        } else {
            read = [] { return vlywallet::crashReportDsn(); };
        }
        const std::optional<QString> result = testfiles::callWithoutHanging(QFile::decodeName(path), read);
        // Must come before the dereference below, since the optional is empty when the reader did
        // not return.
        QVERIFY2(result, "the reader waited on the settings file");
        QCOMPARE(*result, expected);
        // Exactly one line: the warning may neither be left out nor repeated within a single read.
        QCOMPARE(log->count(
                     QStringLiteral("WARN"),
                     QStringLiteral("Settings file ./config.ini is not a regular file; using the defaults")),
                 1);
        // The logger is one for the process, so this row's sink is taken out before the next row
        // installs another.
        vlywallet::log::Logger::instance().removeAllSinks();
    }

    // A server URL whose port is missing or out of range would connect to a port nobody chose:
    // it gets the default port, and the log names the setting and its value.
    void unusablePortGetsTheDefaultPort_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("warned");
        // Gives the two settings the same nine cases, so they cannot drift apart in how they treat
        // ports.
        for (const char *key : {"Secure", "Unsecure"}) {
            const QString k = QString::fromLatin1(key);
            QTest::newRow(qPrintable(k + QStringLiteral(", no port")))
                << k << QStringLiteral("tcp://electrum.example.org") << QStringLiteral("electrum.example.org")
                << 50001 << true;
            QTest::newRow(qPrintable(k + QStringLiteral(", empty port")))
                << k << QStringLiteral("tcp://electrum.example.org:")
                << QStringLiteral("electrum.example.org") << 50001 << true;
            QTest::newRow(qPrintable(k + QStringLiteral(", :99999")))
                << k << QStringLiteral("tcp://electrum.example.org:99999")
                << QStringLiteral("electrum.example.org") << 50001 << true;
            // QUrl takes a port above 65535 as a parse error that spoils the whole URL. The host
            // is expected all the same, so it has to be recovered along with the default port.
            QTest::newRow(qPrintable(k + QStringLiteral(", :65536")))
                << k << QStringLiteral("tcp://10.1.2.3:65536") << QStringLiteral("10.1.2.3") << 50001 << true;
            QTest::newRow(qPrintable(k + QStringLiteral(", :-1")))
                << k << QStringLiteral("tcp://10.1.2.3:-1") << QStringLiteral("10.1.2.3") << 50001 << true;
            // Zero is a port that QUrl accepts, so this row needs a range check and not just a
            // valid URL.
            QTest::newRow(qPrintable(k + QStringLiteral(", :0")))
                << k << QStringLiteral("tcp://10.1.2.3:0") << QStringLiteral("10.1.2.3") << 50001 << true;
            // The colons inside the brackets belong to the address and not to the port. host()
            // gives the address without brackets.
            QTest::newRow(qPrintable(k + QStringLiteral(", IPv6 :70000")))
                << k << QStringLiteral("tcp://[::1]:70000") << QStringLiteral("::1") << 50001 << true;
            // With 65535 below, this is an end of the accepted range: both are kept as given and
            // logged nowhere.
            QTest::newRow(qPrintable(k + QStringLiteral(", :1")))
                << k << QStringLiteral("tcp://10.1.2.3:1") << QStringLiteral("10.1.2.3") << 1 << false;
            QTest::newRow(qPrintable(k + QStringLiteral(", :65535")))
                << k << QStringLiteral("tcp://10.1.2.3:65535") << QStringLiteral("10.1.2.3") << 65535
                << false;
        }
    }
    void unusablePortGetsTheDefaultPort()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, warned);
        QVERIFY(WriteFile(QStringLiteral("config.ini"),
                          "[Electrum]\n" + key.toLatin1() + "=" + value.toLatin1() + "\n"));
        const auto log = testlog::installMemorySink();
        ElectrumServiceConfig config = Untouched();
        QVERIFY(VlywalletConfigurator().GetServiceConfig(u"Electrum", config));
        // Taken out before the first check, because a failing check returns at once. The lines
        // stay readable through the test's own pointer.
        vlywallet::log::Logger::instance().removeAllSinks();
        const QUrl &url = key == QLatin1String("Secure") ? config.secure : config.unsecure;
        const QUrl &other = key == QLatin1String("Secure") ? config.unsecure : config.secure;
        QCOMPARE(url.host(), host);
        QCOMPARE(url.port(), port);
        // The other setting is not in the file, so it has the plain default.
        QCOMPARE(other.port(), 50001);
        const QString line
            = QStringLiteral("Setting Electrum/%1=\"%2\" has no port from 1 to 65535; using port 50001")
                  .arg(key, value);
        QCOMPARE(log->count(QStringLiteral("WARN"), line), warned ? 1 : 0);
        // The prefix alone is counted here, which also catches a line about the other setting: one
        // taken from the defaults must cause no warning.
        QCOMPARE(log->count(QStringLiteral("WARN"), QStringLiteral("Setting Electrum/")), warned ? 1 : 0);
    }

private:
    // A pointer, so that init() can make a new folder for each row and cleanup() can remove it
    // before the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestVlywalletConfigurator)
#include "tst_vlywalletconfigurator.moc"
