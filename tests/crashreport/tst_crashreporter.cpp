#include "crashreport/breadcrumblog.h"
#include "crashreport/crashreporter.h"
#include "crashreport/fatalsignalguard.h"
#include "crashreport/reportreader.h"
#include "envelopeserver.h"
#include "fixtures/files/fileprobe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

using testfiles::modeOf;
using testfiles::readAll;
using vlywallet::crashreport::Breadcrumb;
using vlywallet::crashreport::CrashReport;
using vlywallet::crashreport::ReportReader;

namespace {

// ---- The child: this executable run again with "--child" ----

const char *const kRelease = "vlywallet@1.0";
const QByteArray kLongMessage(1000, 'x');
const char *const kMultiLine = "line one\nline two \\ tab\there";
const char *const kLastWords = "last words \xc3\xbc";

volatile std::intptr_t g_zeroAddress = 0;

__attribute__((noinline)) int recurse(int depth)
{
    volatile char pad[1024];
    pad[0] = static_cast<char>(depth);
    if (depth > 0) {
        return recurse(depth + 1) + pad[0];
    }
    return pad[0];
}

// The second thread of "second-thread": faults as soon as the first thread's report is being
// written, which the report's temporary file shows.
void faultWhileTheReportIsWritten(const QByteArray &folder)
{
    for (;;) {
        const QStringList temporaries
            = QDir(QString::fromLocal8Bit(folder))
                  .entryList({QStringLiteral(".crash-*.tmp")}, QDir::Files | QDir::Hidden);
        if (!temporaries.isEmpty()) {
            *reinterpret_cast<volatile int *>(g_zeroAddress) = 2;
        }
    }
}

void crashBy(const QByteArray &how, const QByteArray &folder)
{
    if (how == "pool-stack-overflow") {
        // What every task of the wallet's pool does first.
        QThreadPool::globalInstance()->start([] {
            vlywallet::crashreport::FatalSignalGuard::coverThisThread();
            (void)recurse(1);
        });
        for (;;) {
            ::pause();
        }
    }
    if (how == "second-thread") {
        std::thread([folder] { faultWhileTheReportIsWritten(folder); }).detach();
        *reinterpret_cast<volatile int *>(g_zeroAddress) = 1;
    }
    if (how == "null-write") {
        *reinterpret_cast<volatile int *>(g_zeroAddress) = 1;
    } else if (how == "abort") {
        std::abort();
    } else if (how == "raise-bus") {
        ::raise(SIGBUS);
    } else if (how == "divide") {
        // Both operands unknown to the compiler, so a real division runs.
        volatile int numerator = 7;
        volatile int zero = 0;
        volatile int result = numerator / zero;
        (void)result;
    } else if (how == "trap") {
        __builtin_trap();
    } else if (how == "stack-overflow") {
        (void)recurse(1);
    }
}

int startReporter(const char *folder, const char *dsn)
{
    sentry_options_t *options = sentry_options_new();
    sentry_options_set_database_path(options, folder);
    if (dsn != nullptr) {
        sentry_options_set_dsn(options, dsn);
    }
    sentry_options_set_release(options, kRelease);
    sentry_options_set_debug(options, 1);
    return sentry_init(options);
}

// "--child crash <folder> <how>": 130 messages of all four kinds, then the crash.
// "--child start <folder> <dsn|none>": start and close, as the wallet does around its run.
int runChild(int argc, char **argv)
{
    const QByteArray mode = argv[2];
    if (mode == "crash" && argc == 5) {
        const rlimit noCore {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (startReporter(argv[3], nullptr) != 0) {
            return 3;
        }
        for (int i = 0; i < 127; ++i) {
            switch (i % 4) {
            case 0:
                qDebug("crumb %d", i);
                break;
            case 1:
                qInfo("crumb %d", i);
                break;
            case 2:
                qWarning("crumb %d", i);
                break;
            default:
                qCritical("crumb %d", i);
                break;
            }
        }
        qWarning("%s", kMultiLine);
        qDebug("%s", kLongMessage.constData());
        qCritical("%s", kLastWords);
        crashBy(argv[4], argv[3]);
        return 4;
    }
    if (mode == "start" && argc == 5) {
        QElapsedTimer timer;
        timer.start();
        const bool none = std::strcmp(argv[4], "none") == 0;
        const int started = startReporter(argv[3], none ? nullptr : argv[4]);
        const qint64 initMs = timer.elapsed();
        std::printf("init-ms %lld\n", static_cast<long long>(initMs));
        std::fflush(stdout);
        const int closed = sentry_close();
        return started == 0 && closed == 0 ? 0 : 5;
    }
    return 2;
}

// ---- The test side ----

struct ChildRun
{
    bool finished {false};
    QProcess::ExitStatus status {QProcess::NormalExit};
    int exitCode {-1};
    qint64 pid {0};
    qint64 elapsedMs {0};
    QByteArray out;
    QByteArray err;
};

ChildRun runChildProcess(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The local server must be reached directly, whatever proxy the machine has.
    environment.insert(QStringLiteral("NO_PROXY"), QStringLiteral("127.0.0.1,localhost"));
    environment.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1,localhost"));
    process.setProcessEnvironment(environment);
    QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(),
                  QStringList {QStringLiteral("--child")} + arguments);
    ChildRun run;
    if (!process.waitForStarted(10000)) {
        return run;
    }
    run.pid = process.processId();
    // The event loop keeps running meanwhile, so the local server can answer the child.
    run.finished = finished.wait(60000);
    run.elapsedMs = timer.elapsed();
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    return run;
}

QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList reportsIn(const QString &folder)
{
    return filesIn(folder, QStringLiteral("crash-*.report"));
}

qint64 initMsOf(const ChildRun &run)
{
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("init-ms (\\d+)")).match(QString::fromUtf8(run.out));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

const char *levelOfCrumb(int i)
{
    static const char *const levels[] = {"debug", "info", "warning", "error"};
    return levels[i % 4];
}

/// Connections the server had taken before a marker request sent now, once that marker has
/// arrived: connections are handed over in the order they were made, so whatever a child that
/// has ended had opened is counted by then.
int connectionsBeforeMarker(EnvelopeServer &server)
{
    QTcpSocket marker;
    marker.connectToHost(QHostAddress::LocalHost, server.port());
    if (!marker.waitForConnected(30000)) {
        return -1;
    }
    marker.write("GET /marker HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    const auto markerArrived = [&server] {
        return !server.requests().isEmpty() && server.requests().constLast().path == "/marker";
    };
    if (!QTest::qWaitFor(markerArrived, 30000)) {
        return -1;
    }
    return server.connectionCount() - 1;
}

} // namespace

class TestCrashReporter : public QObject
{
    Q_OBJECT

private:
    // A crashing child leaves its report in folder; gives the report's file path.
    QString crashOnce(const QString &folder, const QByteArray &how = "null-write")
    {
        const ChildRun run = runChildProcess({QStringLiteral("crash"), folder, QString::fromLatin1(how)});
        if (!run.finished || run.status != QProcess::CrashExit) {
            qWarning() << "crash child did not crash:" << run.exitCode << run.err.right(2000);
            return {};
        }
        const QStringList reports = reportsIn(folder);
        return reports.size() == 1 ? folder + QLatin1Char('/') + reports.first() : QString();
    }

private Q_SLOTS:
    void crashLeavesOneReport_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("signalName");

        QTest::newRow("null write") << QByteArray("null-write") << int(SIGSEGV) << QStringLiteral("SIGSEGV");
        QTest::newRow("stack overflow")
            << QByteArray("stack-overflow") << int(SIGSEGV) << QStringLiteral("SIGSEGV");
        QTest::newRow("stack overflow on a pool thread")
            << QByteArray("pool-stack-overflow") << int(SIGSEGV) << QStringLiteral("SIGSEGV");
        // The second fault waits for the first report instead of ending the process midway.
        QTest::newRow("second thread faults during the report")
            << QByteArray("second-thread") << int(SIGSEGV) << QStringLiteral("SIGSEGV");
        QTest::newRow("abort") << QByteArray("abort") << int(SIGABRT) << QStringLiteral("SIGABRT");
        QTest::newRow("raised SIGBUS") << QByteArray("raise-bus") << int(SIGBUS) << QStringLiteral("SIGBUS");
        QTest::newRow("divide by zero") << QByteArray("divide") << int(SIGFPE) << QStringLiteral("SIGFPE");
        QTest::newRow("trap") << QByteArray("trap") << int(SIGILL) << QStringLiteral("SIGILL");
    }

    void crashLeavesOneReport()
    {
        QFETCH(QByteArray, how);
        QFETCH(int, signalNumber);
        QFETCH(QString, signalName);

        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".vlywallet/.sentry-native"));
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const ChildRun run = runChildProcess({QStringLiteral("crash"), folder, QString::fromLatin1(how)});
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        // The process ended by the signal, as it would have without the reporter.
        QVERIFY(run.finished);
        QCOMPARE(run.status, QProcess::CrashExit);
        QCOMPARE(run.exitCode, signalNumber);
        // Every message still reached the console, also those the report no longer holds.
        QVERIFY2(run.err.contains("crumb 0\n"), run.err.left(300).constData());
        QVERIFY(run.err.contains("line one\nline two"));
        QVERIFY(run.err.contains(kLastWords));
        QVERIFY(run.err.contains("crashreport: " + signalName.toLatin1() + ", report written"));

        const QStringList reports = reportsIn(folder);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(filesIn(folder, QStringLiteral("*.tmp")), QStringList());
        const QString path = folder + QLatin1Char('/') + reports.first();
        QCOMPARE(modeOf(path), 0600);
        QVERIFY(reports.first().endsWith(QStringLiteral("-%1.report").arg(run.pid)));

        const std::optional<CrashReport> report
            = ReportReader::readFile(QFile::encodeName(path).toStdString());
        QVERIFY(report);
        QCOMPARE(report->signalNumber, signalNumber);
        QCOMPARE(QString::fromStdString(report->signalName), signalName);
        QCOMPARE(report->pid, run.pid);
        QVERIFY(report->time >= before - 2 && report->time <= after + 2);
        QCOMPARE(QString::fromStdString(report->release), QString::fromLatin1(kRelease));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(QString::fromStdString(report->eventId))
                    .hasMatch());
        QVERIFY(report->frames.size() >= 3);
        if (how == "null-write" || how == "second-thread") {
            QVERIFY(report->faultAddress);
            QCOMPARE(*report->faultAddress, quint64(0));
        }

        // The last 100 of the 130 messages, oldest first, each with its kind.
        QCOMPARE(report->breadcrumbs.size(), std::size_t(100));
        for (int i = 0; i < 97; ++i) {
            const CrashReport::Crumb &crumb = report->breadcrumbs[std::size_t(i)];
            QCOMPARE(QString::fromStdString(crumb.message), QStringLiteral("crumb %1").arg(30 + i));
            QCOMPARE(QString::fromStdString(crumb.level), QString::fromLatin1(levelOfCrumb(30 + i)));
            QVERIFY(crumb.timeMs >= before * 1000 - 2000 && crumb.timeMs <= after * 1000 + 2000);
        }
        QCOMPARE(QString::fromStdString(report->breadcrumbs[97].message), QString::fromUtf8(kMultiLine));
        QCOMPARE(QString::fromStdString(report->breadcrumbs[97].level), QStringLiteral("warning"));
        QCOMPARE(QByteArray::fromStdString(report->breadcrumbs[98].message),
                 kLongMessage.left(Breadcrumb::kTextCapacity));
        QCOMPARE(QString::fromStdString(report->breadcrumbs[99].message), QString::fromUtf8(kLastWords));
        QCOMPARE(QString::fromStdString(report->breadcrumbs[99].level), QStringLiteral("error"));
    }

    void nextStartDeliversEnvelope()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".vlywallet/.sentry-native"));
        const QString reportPath = crashOnce(folder);
        QVERIFY(!reportPath.isEmpty());
        const std::optional<CrashReport> report
            = ReportReader::readFile(QFile::encodeName(reportPath).toStdString());
        QVERIFY(report);

        EnvelopeServer server(EnvelopeServer::Answer::Ok);
        QVERIFY(server.listen());
        const QString dsn = QStringLiteral("http://0123456789abcdef0123456789abcdef@127.0.0.1:%1/crash/42")
                                .arg(server.port());
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const ChildRun run = runChildProcess({QStringLiteral("start"), folder, dsn});
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QVERIFY(run.finished);
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);

        QCOMPARE(server.requests().size(), 1);
        const EnvelopeServer::Request &request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/crash/api/42/envelope/"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-sentry-envelope"));
        QCOMPARE(request.headers.value("x-sentry-auth"),
                 QByteArray("Sentry sentry_version=7, sentry_key=0123456789abcdef0123456789abcdef, "
                            "sentry_client=vlywallet-crash/1.0"));

        // Three lines: envelope header, item header, event (a final line feed is allowed).
        QByteArray body = request.body;
        if (body.endsWith('\n')) {
            body.chop(1);
        }
        const QList<QByteArray> lines = body.split('\n');
        QCOMPARE(lines.size(), 3);
        QJsonParseError error {};
        const QJsonObject header = QJsonDocument::fromJson(lines[0], &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject item = QJsonDocument::fromJson(lines[1], &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject event = QJsonDocument::fromJson(lines[2], &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);

        QCOMPARE(header.value(QStringLiteral("event_id")).toString(),
                 QString::fromStdString(report->eventId));
        QCOMPARE(header.value(QStringLiteral("dsn")).toString(), dsn);
        const QDateTime sentAt
            = QDateTime::fromString(header.value(QStringLiteral("sent_at")).toString(), Qt::ISODateWithMs);
        QVERIFY(sentAt.isValid());
        QVERIFY(sentAt.toMSecsSinceEpoch() >= before - 60000 && sentAt.toMSecsSinceEpoch() <= after + 60000);

        QCOMPARE(item.value(QStringLiteral("type")).toString(), QStringLiteral("event"));
        QCOMPARE(item.value(QStringLiteral("length")).toInt(), lines[2].size());
        QCOMPARE(item.value(QStringLiteral("content_type")).toString(), QStringLiteral("application/json"));

        QCOMPARE(event.value(QStringLiteral("event_id")).toString(), QString::fromStdString(report->eventId));
        QCOMPARE(event.value(QStringLiteral("platform")).toString(), QStringLiteral("native"));
        QCOMPARE(event.value(QStringLiteral("level")).toString(), QStringLiteral("fatal"));
        QCOMPARE(event.value(QStringLiteral("release")).toString(), QString::fromLatin1(kRelease));
        const QDateTime timestamp
            = QDateTime::fromString(event.value(QStringLiteral("timestamp")).toString(), Qt::ISODate);
        QCOMPARE(timestamp.toSecsSinceEpoch(), report->time);

        const QJsonArray exceptions
            = event.value(QStringLiteral("exception")).toObject().value(QStringLiteral("values")).toArray();
        QCOMPARE(exceptions.size(), 1);
        const QJsonObject exception = exceptions.first().toObject();
        QCOMPARE(exception.value(QStringLiteral("type")).toString(), QStringLiteral("SIGSEGV"));
        QVERIFY(exception.value(QStringLiteral("value"))
                    .toString()
                    .contains(QStringLiteral("Segmentation fault")));
        const QJsonObject mechanism = exception.value(QStringLiteral("mechanism")).toObject();
        QCOMPARE(mechanism.value(QStringLiteral("type")).toString(), QStringLiteral("signalhandler"));
        QCOMPARE(mechanism.value(QStringLiteral("handled")), QJsonValue(false));
        const QJsonObject signal
            = mechanism.value(QStringLiteral("meta")).toObject().value(QStringLiteral("signal")).toObject();
        QCOMPARE(signal.value(QStringLiteral("number")).toInt(), int(SIGSEGV));
        QCOMPARE(signal.value(QStringLiteral("name")).toString(), QStringLiteral("SIGSEGV"));
        const QJsonArray frames = exception.value(QStringLiteral("stacktrace"))
                                      .toObject()
                                      .value(QStringLiteral("frames"))
                                      .toArray();
        QVERIFY(frames.size() >= 2);
        for (const QJsonValue &frame : frames) {
            QVERIFY(frame.toObject()
                        .value(QStringLiteral("instruction_addr"))
                        .toString()
                        .startsWith(QStringLiteral("0x")));
        }
        // The innermost frame is last and is where the fault happened, not the handler.
        QCOMPARE(frames.last().toObject().value(QStringLiteral("instruction_addr")).toString(),
                 QStringLiteral("0x%1").arg(*report->programCounter, 0, 16));

        const QJsonArray crumbs
            = event.value(QStringLiteral("breadcrumbs")).toObject().value(QStringLiteral("values")).toArray();
        QCOMPARE(crumbs.size(), 100);
        const QJsonObject first = crumbs.first().toObject();
        QCOMPARE(first.value(QStringLiteral("message")).toString(), QStringLiteral("crumb 30"));
        QCOMPARE(first.value(QStringLiteral("category")).toString(), QStringLiteral("qt"));
        QCOMPARE(first.value(QStringLiteral("level")).toString(), QStringLiteral("warning"));
        QVERIFY(QDateTime::fromString(first.value(QStringLiteral("timestamp")).toString(), Qt::ISODateWithMs)
                    .isValid());
        QCOMPARE(crumbs.last().toObject().value(QStringLiteral("message")).toString(),
                 QString::fromUtf8(kLastWords));
        QCOMPARE(crumbs.last().toObject().value(QStringLiteral("level")).toString(), QStringLiteral("error"));

        // Delivered, so gone; the run's own line says so.
        QCOMPARE(reportsIn(folder), QStringList());
        QVERIFY2(run.err.contains("crashreport: sent crash-"), run.err.constData());
    }

    void failedDeliveryKeepsReport_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("expectedRequests");
        QTest::addColumn<QByteArray>("expectedLine");

        QTest::newRow("server down") << QStringLiteral("down") << 0 << QByteArray("crashreport: kept crash-");
        QTest::newRow("HTTP 500") << QStringLiteral("500") << 1 << QByteArray("(HTTP 500)");
        // The stop waits for a sender that gets no answer, but only for a short bounded time.
        QTest::newRow("server never answers")
            << QStringLiteral("silent") << 1 << QByteArray("crashreport: kept crash-");
        QTest::newRow("bad DSN") << QStringLiteral("bad") << 0
                                 << QByteArray("crashreport: DSN not understood");
    }

    void failedDeliveryKeepsReport()
    {
        QFETCH(QString, situation);
        QFETCH(int, expectedRequests);
        QFETCH(QByteArray, expectedLine);

        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".vlywallet/.sentry-native"));
        const QString reportPath = crashOnce(folder);
        QVERIFY(!reportPath.isEmpty());
        const QByteArray reportBytes = readAll(reportPath);

        const EnvelopeServer::Answer answer = situation == QLatin1String("500")
            ? EnvelopeServer::Answer::ServerError
            : situation == QLatin1String("silent") ? EnvelopeServer::Answer::Silent
                                                   : EnvelopeServer::Answer::Ok;
        EnvelopeServer server(answer);
        QVERIFY(server.listen());
        const quint16 port = server.port();
        if (situation == QLatin1String("down")) {
            server.close();
        }
        const QString dsn = situation == QLatin1String("bad")
            ? QStringLiteral("http://key@127.0.0.1:%1").arg(port)
            : QStringLiteral("http://key@127.0.0.1:%1/42").arg(port);

        const ChildRun run = runChildProcess({QStringLiteral("start"), folder, dsn});
        QVERIFY(run.finished);
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains(expectedLine), run.err.constData());
        // The sender has ended, and said so, before the reporter is closed: a sender still
        // running at exit would use libcurl and OpenSSL while the process takes them down.
        QVERIFY2(run.err.indexOf(expectedLine) < run.err.indexOf("crashreport: closed"), run.err.constData());
        // Start-up never waits for the network, and the stop gives up well before the
        // request's own 10 s time-out.
        const qint64 initMs = initMsOf(run);
        QVERIFY(initMs >= 0 && initMs < 1000);
        QVERIFY2(run.elapsedMs < 8000, QByteArray::number(run.elapsedMs).constData());

        if (situation == QLatin1String("down")) {
            QCOMPARE(server.requests().size(), 0);
        } else {
            // What the child sent has arrived before a marker sent after it ended.
            const int connections = connectionsBeforeMarker(server);
            QCOMPARE(server.requests().size() - 1, expectedRequests);
            if (situation == QLatin1String("bad")) {
                QCOMPARE(connections, 0);
            }
        }
        QCOMPARE(readAll(reportPath), reportBytes);
        QCOMPARE(reportsIn(folder).size(), 1);
    }

    void tenNewestAreKept_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::newRow("no DSN") << QStringLiteral("none");
        QTest::newRow("DSN of a server that is down") << QStringLiteral("down");
        QTest::newRow("DSN not understood") << QStringLiteral("bad");
    }
    void tenNewestAreKept()
    {
        QFETCH(QString, dsn);
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral(".vlywallet/.sentry-native"));
        QVERIFY(QDir().mkpath(folder));
        const QByteArray content
            = QByteArray(vlywallet::crashreport::kReportFirstLine) + "\nsignal 11 SIGSEGV\nend\n";
        // Written in a shuffled order, and with file times the reverse of the crash times, so
        // only the crash time in the name can tell which are newest.
        const QList<int> order {7, 2, 11, 0, 5, 9, 1, 10, 3, 8, 6, 4};
        for (const int k : order) {
            const QString path
                = folder + QStringLiteral("/crash-%1-%2.report").arg(1700000000 + 100 * k).arg(4000 + k);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
            const utimbuf times {1800000000 - 100 * k, 1800000000 - 100 * k};
            QVERIFY(::utime(QFile::encodeName(path).constData(), &times) == 0);
        }
        // Not reports: a foreign file stays, a temporary half-written long ago goes, a fresh
        // one (another instance crashing right now) stays.
        QFile foreign(folder + QStringLiteral("/notes.txt"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        for (const QString &name : {QStringLiteral(".crash-1-1.tmp"), QStringLiteral(".crash-2-2.tmp")}) {
            QFile temporary(folder + QLatin1Char('/') + name);
            QVERIFY(temporary.open(QIODevice::WriteOnly));
            temporary.close();
        }
        const utimbuf old {QDateTime::currentSecsSinceEpoch() - 600,
                           QDateTime::currentSecsSinceEpoch() - 600};
        QVERIFY(::utime(QFile::encodeName(folder + QStringLiteral("/.crash-1-1.tmp")).constData(), &old)
                == 0);

        EnvelopeServer server(EnvelopeServer::Answer::Ok);
        QVERIFY(server.listen());
        QString dsnText = dsn;
        if (dsn == QLatin1String("down")) {
            dsnText = QStringLiteral("http://key@127.0.0.1:%1/42").arg(server.port());
            server.close();
        } else if (dsn == QLatin1String("bad")) {
            dsnText = QStringLiteral("http://key@127.0.0.1:%1").arg(server.port());
        }
        const ChildRun run = runChildProcess({QStringLiteral("start"), folder, dsnText});
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);

        QStringList expected;
        for (int k = 2; k < 12; ++k) {
            expected << QStringLiteral("crash-%1-%2.report").arg(1700000000 + 100 * k).arg(4000 + k);
        }
        QCOMPARE(reportsIn(folder), expected);
        QVERIFY(QFile::exists(folder + QStringLiteral("/notes.txt")));
        QCOMPARE(filesIn(folder, QStringLiteral("*.tmp")), QStringList {QStringLiteral(".crash-2-2.tmp")});
        QVERIFY2(run.err.contains("removed 2 older"), run.err.constData());

        // The child never reached the server (when one listened at all).
        if (dsn != QLatin1String("down")) {
            QCOMPARE(connectionsBeforeMarker(server), 0);
        }
        QCOMPARE(server.requests().size(), dsn == QLatin1String("down") ? 0 : 1);
    }

    void stateFolderCreatedOwnerOnly_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("permissive umask") << 0;
        QTest::newRow("usual umask") << 022;
        QTest::newRow("umask that takes the owner's write right") << 0277;
    }

    void stateFolderCreatedOwnerOnly()
    {
        QFETCH(int, mask);
        QTemporaryDir root;
        const QString home = root.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        QVERIFY(::chmod(QFile::encodeName(home).constData(), 0755) == 0);
        const QString data = home + QStringLiteral("/.vlywallet");
        const QString state = data + QStringLiteral("/.sentry-native");

        const mode_t previous = ::umask(static_cast<mode_t>(mask));
        sentry_options_t *options = sentry_options_new();
        sentry_options_set_database_path(options, QFile::encodeName(state).constData());
        const int started = sentry_init(options);
        ::umask(previous);
        QCOMPARE(started, 0);
        QCOMPARE(sentry_close(), 0);

        QCOMPARE(modeOf(data), 0700);
        QCOMPARE(modeOf(state), 0700);
        // A folder that was there already keeps its rights.
        QCOMPARE(modeOf(home), 0755);
    }

    void unusableStateFolderDoesNotStart()
    {
        QTemporaryDir root;
        const QString blocker = root.filePath(QStringLiteral(".vlywallet"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        sentry_options_t *options = sentry_options_new();
        sentry_options_set_database_path(
            options, QFile::encodeName(blocker + QStringLiteral("/.sentry-native")).constData());
        QVERIFY(sentry_init(options) != 0);
        QCOMPARE(sentry_close(), -1);
        QVERIFY(sentry_init(nullptr) != 0);
    }

    void closeRestoresHandlers()
    {
        static QStringList seen;
        seen.clear();
        const QtMessageHandler capture
            = [](QtMsgType, const QMessageLogContext &, const QString &message) { seen << message; };
        const QtMessageHandler before = qInstallMessageHandler(capture);
        struct sigaction segvBefore = {};
        QVERIFY(::sigaction(SIGSEGV, nullptr, &segvBefore) == 0);

        QTemporaryDir root;
        sentry_options_t *options = sentry_options_new();
        sentry_options_set_database_path(
            options, QFile::encodeName(root.filePath(QStringLiteral("state"))).constData());
        QCOMPARE(sentry_init(options), 0);
        struct sigaction segvDuring = {};
        QVERIFY(::sigaction(SIGSEGV, nullptr, &segvDuring) == 0);
        qWarning("passed on while the reporter runs");
        QCOMPARE(sentry_close(), 0);

        const QtMessageHandler after = qInstallMessageHandler(before);
        struct sigaction segvAfter = {};
        QVERIFY(::sigaction(SIGSEGV, nullptr, &segvAfter) == 0);

        QCOMPARE(seen, QStringList {QStringLiteral("passed on while the reporter runs")});
        QVERIFY(after == capture);
        QVERIFY((segvDuring.sa_flags & SA_SIGINFO) != 0);
        QVERIFY(segvDuring.sa_sigaction != segvBefore.sa_sigaction);
        QVERIFY(segvAfter.sa_sigaction == segvBefore.sa_sigaction);
        QCOMPARE(segvAfter.sa_flags, segvBefore.sa_flags);
    }
};

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestCrashReporter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashreporter.moc"
