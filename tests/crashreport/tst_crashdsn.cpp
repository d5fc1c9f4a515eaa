#include "crashreport/dsn.h"

#include <QTest>

using vlywallet::crashreport::Dsn;

class TestCrashDsn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptedDsn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("origin");

        QTest::newRow("hosted") << "https://0123abcd@o1.ingest.example.com/42"
                                << "https://o1.ingest.example.com/api/42/envelope/"
                                << "0123abcd"
                                << "https://o1.ingest.example.com";
        QTest::newRow("port") << "http://key@127.0.0.1:9000/7"
                              << "http://127.0.0.1:9000/api/7/envelope/"
                              << "key"
                              << "http://127.0.0.1:9000";
        QTest::newRow("path prefix") << "https://key@crash.example/sentry/eu/99"
                                     << "https://crash.example/sentry/eu/api/99/envelope/"
                                     << "key"
                                     << "https://crash.example";
        QTest::newRow("legacy secret and blanks") << "  https://key:secret@host/5 \n"
                                                  << "https://host/api/5/envelope/"
                                                  << "key"
                                                  << "https://host";
        QTest::newRow("IPv6") << "http://key@[::1]:8080/3"
                              << "http://[::1]:8080/api/3/envelope/"
                              << "key"
                              << "http://[::1]:8080";
        QTest::newRow("upper-case scheme") << "HTTPS://key@host/1"
                                           << "https://host/api/1/envelope/"
                                           << "key"
                                           << "https://host";
    }

    void acceptedDsn()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(QString, key);
        QFETCH(QString, origin);

        const std::optional<Dsn> dsn = Dsn::parse(text.toStdString());
        QVERIFY(dsn);
        QCOMPARE(QString::fromStdString(dsn->envelopeUrl()), url);
        QCOMPARE(QString::fromStdString(dsn->publicKey()), key);
        QCOMPARE(QString::fromStdString(dsn->origin()), origin);
        QCOMPARE(QString::fromStdString(dsn->text()), text.trimmed());
        QCOMPARE(QString::fromStdString(dsn->authHeader()),
                 "Sentry sentry_version=7, sentry_key=" + key + ", sentry_client=vlywallet-crash/1.0");
    }

    void refusedDsn_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << "";
        QTest::newRow("prose") << "not a dsn";
        QTest::newRow("other scheme") << "ftp://key@host/1";
        QTest::newRow("no key") << "https://host/1";
        QTest::newRow("empty key") << "https://@host/1";
        QTest::newRow("empty key with secret") << "https://:secret@host/1";
        QTest::newRow("two at signs") << "https://key@@host/1";
        QTest::newRow("no host") << "https://key@/1";
        QTest::newRow("no project") << "https://key@host";
        QTest::newRow("empty project") << "https://key@host/";
        QTest::newRow("trailing slash") << "https://key@host/1/";
        QTest::newRow("empty path segment") << "https://key@host//1";
        QTest::newRow("port zero") << "https://key@host:0/1";
        QTest::newRow("port too large") << "https://key@host:70000/1";
        QTest::newRow("port not a number") << "https://key@host:80a/1";
        QTest::newRow("empty port") << "https://key@host:/1";
        QTest::newRow("query") << "https://key@host/1?x=y";
        QTest::newRow("blank inside") << "https://key@host/a b/1";
        QTest::newRow("open IPv6") << "https://key@[::1/1";
        QTest::newRow("blank in key") << "https://k y@host/1";
    }

    void refusedDsn()
    {
        QFETCH(QString, text);
        QVERIFY(!Dsn::parse(text.toStdString()));
    }
};

QTEST_GUILESS_MAIN(TestCrashDsn)
#include "tst_crashdsn.moc"
