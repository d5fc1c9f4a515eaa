/*
 * Checks what VlywalletConfigurator reads from config.ini in the current directory. Before each
 * test and data row, init makes a fresh temporary folder the current directory. A test then writes
 * its own config.ini there or leaves it out, and asks the reader for a service record or the
 * database name. A record prepared by Untouched shows which fields were filled and which were left
 * alone.
 */
#include "config/vlywalletconfigurator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using vlywallet::config::ElectrumServiceConfig;
using vlywallet::config::VlywalletConfigurator;

namespace {

bool WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Succeeds when every byte was accepted; closing the file on return then flushes it before the
    // reader opens it.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

/// A record that differs from every value the reader could write.
ElectrumServiceConfig Untouched()
{
    ElectrumServiceConfig config;
    config.secure = QUrl(QStringLiteral("ssl://untouched.invalid:1"));
    config.unsecure = QUrl(QStringLiteral("tcp://untouched.invalid:2"));
    // The default is false, so true here shows whether the reader wrote the flag.
    config.useSecure = true;
    return config;
}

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
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }

    void cleanup()
    {
        // Leaves the folder before deleting it, since some systems refuse to remove a current
        // directory.
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
    }

    void withoutFileEveryDefaultApplies()
    {
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        QVERIFY(reader.GetServiceConfig(u"Electrum", config));
        QCOMPARE(config.useSecure, false);
        // Both defaults share host and port and differ in the scheme.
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

    // Qt's text rule: empty text, 0 and false in whatever case give false; other text gives true,
    // so yes counts as true.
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
        // Starts from the opposite value, so a reader that left the flag alone would fail.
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
        // Unsecure is absent from the file, so its default applies even though its section exists.
        QCOMPARE(config.unsecure, QUrl(QStringLiteral("http://127.0.0.1:50001")));

        QString name;
        QVERIFY(reader.GetDatabaseName(name));
        QCOMPARE(name, QStringLiteral("other.db"));
    }

    void eachCallReadsTheFileAnew()
    {
        // One reader serves both calls, so a value it kept from the first would show up in the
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

    void otherServiceNamesFillNothing_data()
    {
        QTest::addColumn<QString>("service");
        // Names are matched with case, so electrum is not Electrum.
        QTest::newRow("lower case") << QStringLiteral("electrum");
        QTest::newRow("upper case") << QStringLiteral("ELECTRUM");
        QTest::newRow("other") << QStringLiteral("Database");
        QTest::newRow("empty") << QString();
    }
    void otherServiceNamesFillNothing()
    {
        QFETCH(QString, service);
        QVERIFY(WriteFile(QStringLiteral("config.ini"), "[Electrum]\nUseSecure=false\nUnsecure=tcp://10.0.0.1:1\n"));
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        // An unknown name still returns true, so a caller cannot take the result as proof that the
        // record was filled.
        QVERIFY(reader.GetServiceConfig(service, config));
        QVERIFY(Same(config, Untouched()));
    }

    void unparsableFileFailsAndLeavesTheRecord()
    {
        // A section header without its closing bracket is a format error for Qt's INI reader.
        QVERIFY(WriteFile(QStringLiteral("config.ini"), "[Electrum\nUseSecure=false\n"));
        VlywalletConfigurator reader;
        ElectrumServiceConfig config = Untouched();
        // Here the result is false, unlike for a missing file, which counts as success with
        // defaults.
        QVERIFY(!reader.GetServiceConfig(u"Electrum", config));
        QVERIFY(Same(config, Untouched()));
    }

private:
    // Held by pointer so that init can replace the folder for each test; destroying the object
    // deletes the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestVlywalletConfigurator)
#include "tst_vlywalletconfigurator.moc"
