/*
 * Checks how the card API host is taken from config.ini in the current folder, and how an asset
 * name becomes the last path segment of the card URL. The whole class shares one temporary working
 * folder, and init() removes the settings file before each row, so a row sees just the file it
 * writes. Settings that are not a plain host with an optional port must give the built-in host.
 */
#include "config/cardapisettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using vlywallet::config::CardApiSettings;

class TestCardApiSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_workdir.isValid());
        // The test names the file without a folder and CardApiHost() takes no path, so the current
        // folder is what joins the two.
        QVERIFY(QDir::setCurrent(m_workdir.path()));
    }

    // Runs before each data row too. The row "no file" depends on it, and a file that is already
    // absent is no error here.
    void init() { QFile::remove(QStringLiteral("config.ini")); }

    void hostFromTheSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("host");
        const QString fallback = QStringLiteral("api.vlycards.com");
        // An empty array means that no file is written at all, unlike the row "empty", which has a
        // file with an empty value.
        QTest::newRow("no file") << QByteArray() << fallback;
        QTest::newRow("other keys only") << QByteArray("[Electrum]\nUseSecure=true\n") << fallback;
        QTest::newRow("host") << QByteArray("[CardApi]\nHost=cards.example.com\n")
                              << QStringLiteral("cards.example.com");
        QTest::newRow("host and port")
            << QByteArray("[CardApi]\nHost=127.0.0.1:8443\n") << QStringLiteral("127.0.0.1:8443");
        // The quotes carry the blanks through the INI reader, which drops them around unquoted
        // values, so the trimming checked here is done after the reading.
        QTest::newRow("blanks around")
            << QByteArray("[CardApi]\nHost=\" cards.example.com \"\n") << QStringLiteral("cards.example.com");
        QTest::newRow("empty") << QByteArray("[CardApi]\nHost=\n") << fallback;
        QTest::newRow("a URL") << QByteArray("[CardApi]\nHost=https://cards.example.com\n") << fallback;
        QTest::newRow("a path") << QByteArray("[CardApi]\nHost=cards.example.com/evil\n") << fallback;
        QTest::newRow("user info") << QByteArray("[CardApi]\nHost=me@cards.example.com\n") << fallback;
        QTest::newRow("query") << QByteArray("[CardApi]\nHost=cards.example.com?x=1\n") << fallback;
    }

    void hostFromTheSettingsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, host);
        if (!file.isEmpty()) {
            QFile ini(QStringLiteral("config.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // The file object ends with this block, which flushes and closes the file before the
            // host is read.
            ini.write(file);
        }
        QCOMPARE(CardApiSettings::CardApiHost(), host);
    }

    void assetNameFillsOnePathSegment_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("plain") << QStringLiteral("PLAYER7")
                               << QByteArray("https://cards.example.com:8443/api/theplayers/byAsset/PLAYER7");
        QTest::newRow("space") << QStringLiteral("A B")
                               << QByteArray("https://cards.example.com:8443/api/theplayers/byAsset/A%20B");
        // Unescaped, these characters would start a new segment, a query, a fragment or an escape:
        // "/" becomes %2F, "?" %3F, "#" %23 and "%" %25.
        QTest::newRow("delimiters")
            << QStringLiteral("a/b?c#d%e")
            << QByteArray("https://cards.example.com:8443/api/theplayers/byAsset/a%2Fb%3Fc%23d%25e");
        QTest::newRow("dots inside") << QStringLiteral(
            "a.b..") << QByteArray("https://cards.example.com:8443/api/theplayers/byAsset/a.b..");
        // Plus and equals signs may stand in a path segment as they are, so they stay unescaped.
        QTest::newRow("sub-delimiters")
            << QStringLiteral("a+b=c")
            << QByteArray("https://cards.example.com:8443/api/theplayers/byAsset/a+b=c");
        // The name is escaped byte by byte in UTF-8: C5 BB, C3 B3 and C5 82 for the first three
        // letters, then a plain "w".
        QTest::newRow("non-ASCII")
            << QStringLiteral("Żółw")
            << QByteArray("https://cards.example.com:8443/api/theplayers/byAsset/%C5%BB%C3%B3%C5%82w");
    }

    void assetNameFillsOnePathSegment()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, encoded);
        const QUrl url = CardApiSettings::CardInfoUrl(QStringLiteral("cards.example.com:8443"), name);
        QVERIFY(url.isValid());
        // The encoded bytes are compared because toString() would show an escaped space as a space
        // again.
        QCOMPARE(url.toEncoded(), encoded);
    }

    void dotSegmentsNameNoCard()
    {
        // A segment of one or two dots is resolved away in a URL and would lead to a parent path,
        // so such a name gives an empty URL. Dots within a longer name, as in "a.b..", are
        // ordinary.
        QVERIFY(
            CardApiSettings::CardInfoUrl(QStringLiteral("cards.example.com"), QStringLiteral(".")).isEmpty());
        QVERIFY(CardApiSettings::CardInfoUrl(QStringLiteral("cards.example.com"), QStringLiteral(".."))
                    .isEmpty());
    }

private:
    QTemporaryDir m_workdir;
};

QTEST_GUILESS_MAIN(TestCardApiSettings)
#include "tst_cardapisettings.moc"
