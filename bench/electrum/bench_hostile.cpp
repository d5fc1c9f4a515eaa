// What a hostile Electrum server costs the wallet: time, peak memory and log growth of the client
// (with the state monitor for the flood) while the server misbehaves. Each case runs in a child
// process of its own, so that its peak memory is its own; the server is one more child process,
// so that what it buffers is not counted.
//
//   bench_hostile                                  every case
//   bench_hostile --case nolf [--mb 2200]          bytes without a line feed
//   bench_hostile --case huge --mb 50              one answer line of that many MB
//   bench_hostile --case flood [--seconds 10] [--rate 1000000]
//                                                  notifications as fast as the rate allows
//
// The server child (--serve) answers every request of the wallet with an empty wallet's answers
// and prints what it did when its standard input says "quit".

#include "benchsupport.h"
#include "common/log/filesink.h"
#include "common/log/logger.h"
#include "core/database/sqldatabase.h"
#include "core/database/sqldatabaseconfig.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"
#include "fixtures/electrum/eventloopwait.h"
#include "fixtures/electrum/fixedconfigurator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The wallet side and the server child hold the same values: serverArguments() turns them into
// positional strings and the --serve branch of main() reads them back.
struct Options
{
    // One of "nolf", "huge" or "flood". With any other name the server answers the balance request
    // like an ordinary server.
    QString testCase;
    // Zero stands for "not given"; main() then puts in 2200 for nolf and 50 for the rest.
    double mb {0};
    int seconds {10};
    // Notifications per second, spread over the ticks by Flood().
    int rate {1000000};
};

// ---- the hostile server -------------------------------------------------------------------

/// One connection of the server: answers requests, then misbehaves as the case says.
class HostileConnection : public QObject
{
public:
    HostileConnection(QTcpSocket *socket, const Options &options)
        : m_socket(socket)
        , m_options(options)
    {
        connect(socket, &QTcpSocket::readyRead, this, [this] { OnRequests(); });
        // Each time the socket has passed bytes on, Pump() tops its buffer up again. Until the
        // nolf case sets m_streaming this call does nothing.
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { Pump(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { m_closed = true; });
    }

    // One line per connection. It must begin with "wrote=", because ServerProcess::Finish() picks
    // the report out of the child's output by that prefix.
    QString Report() const
    {
        return QStringLiteral("wrote=%1 notifications=%2 history=%3 balance=%4 unspent=%5 closed=%6")
            .arg(m_written)
            .arg(m_notifications)
            .arg(m_history)
            .arg(m_balance)
            .arg(m_unspent)
            .arg(m_closed ? 1 : 0);
    }

private:
    void Write(const QByteArray &bytes)
    {
        m_socket->write(bytes);
        m_written += bytes.size();
    }

    void OnRequests()
    {
        // A read can end in the middle of a request or bring several at once. Whole lines are
        // taken off the front, and what follows the last line feed stays in m_pending for the next
        // read.
        m_pending += m_socket->readAll();
        for (int lf = m_pending.indexOf('\n'); lf >= 0; lf = m_pending.indexOf('\n')) {
            // With exceptions switched off, text that is not JSON gives a discarded value. That is
            // not an object, so the line is dropped without an answer.
            const json request = json::parse(m_pending.left(lf).toStdString(), nullptr, false);
            m_pending.remove(0, lf + 1);
            if (request.is_object())
                Answer(request);
        }
    }

    void Answer(const json &request)
    {
        const std::string method = request.value("method", "");
        // Stays null for a method not listed below, so such a request still gets an answer, with a
        // null result.
        json result;
        if (method == "blockchain.scripthash.get_balance") {
            ++m_balance;
            // Both misbehaving cases start at the balance request and return early, so the
            // ordinary answer at the end is not sent. The handshake and subscriptions before it
            // are answered normally, which lets the client reach its connected state first.
            if (m_options.testCase == QLatin1String("huge")) {
                WriteHugeAnswer(request);
                return;
            }
            if (m_options.testCase == QLatin1String("nolf")) {
                // From here on the connection sends filler, and the balance request gets no
                // answer.
                m_streaming = true;
                Pump();
                return;
            }
            result = {{"confirmed", 0}, {"unconfirmed", 0}};
        } else if (method == "blockchain.scripthash.listunspent") {
            ++m_unspent;
            result = json::array();
        } else if (method == "blockchain.scripthash.get_history") {
            ++m_history;
            result = json::array();
        } else if (method == "blockchain.scripthash.subscribe") {
            result = "status";
        } else if (method == "blockchain.headers.subscribe") {
            result = {{"height", 100}, {"hex", "00"}};
            // The answer below is written at once and the flood follows 1.5 s later, so the client
            // has its subscription answer before the first notification.
            if (m_options.testCase == QLatin1String("flood") && !m_floodTimer)
                QTimer::singleShot(1500, this, [this] { StartFlood(); });
        }
        // The id is copied from the request, since JSON-RPC clients match an answer to its request
        // by it.
        const json answer = {{"jsonrpc", "2.0"}, {"id", request.at("id")}, {"result", result}};
        Write(QByteArray::fromStdString(answer.dump()) + '\n');
    }

    void WriteHugeAnswer(const json &request)
    {
        // A valid answer, padded with blanks inside the object to the size asked for.
        const json answer = {
            {"jsonrpc", "2.0"}, {"id", request.at("id")}, {"result", {{"confirmed", 1}, {"unconfirmed", 0}}}};
        QByteArray line = QByteArray::fromStdString(answer.dump());
        // Takes off the closing brace so that the blanks land inside the object, where JSON allows
        // them. The brace comes back after the padding, which means a parser has to read the whole
        // line before the object is complete.
        line.chop(1);
        const qint64 size = qint64(m_options.mb * 1024 * 1024);
        // The padding leaves room for the brace, so the JSON text is exactly the size asked for
        // and the line feed comes on top: 50 MB gives 52,428,800 bytes plus one. A size smaller
        // than the answer itself gives no padding instead of a negative count.
        line += QByteArray(int(std::max<qint64>(0, size - line.size() - 1)), ' ');
        line += "}\n";
        Write(line);
    }

    /// Bytes without a line feed, as fast as the client takes them, until it hangs up.
    void Pump()
    {
        // Kept in 64 bits: the default of 2200 MB is 2,306,867,200 bytes, more than a 32-bit int
        // holds.
        const qint64 limit = qint64(m_options.mb * 1024 * 1024);
        static const QByteArray chunk(1 << 20, 'x');
        // At most about 4 MiB wait in the socket at a time, so the server's pace follows the
        // client's reading; bytesWritten calls back here for the next chunk. The limit is checked
        // before a whole 1 MiB chunk is written, so the total can pass it by less than one chunk.
        while (m_streaming && !m_closed && m_written < limit && m_socket->bytesToWrite() < 4 * chunk.size())
            Write(chunk);
    }

    void StartFlood()
    {
        m_floodTimer = new QTimer(this);
        m_floodClock.start();
        // The wallet side waits for this exact text through ServerProcess::Said(). Standard output
        // is a pipe here and therefore buffered, so without the flush the line could stay in this
        // process.
        std::printf("flood started\n");
        std::fflush(stdout);
        connect(m_floodTimer, &QTimer::timeout, this, [this] { Flood(); });
        m_floodTimer->start(10);
    }

    /// A tick's share of the rate, unless the client has not taken the last ticks yet.
    void Flood()
    {
        // A client that hangs up ends the flood early too. "flood done" is printed in both cases,
        // so the wallet side does not sit out its ten-minute wait.
        if (m_floodClock.elapsed() >= m_options.seconds * 1000 || m_closed) {
            m_floodTimer->stop();
            std::printf("flood done\n");
            std::fflush(stdout);
            return;
        }
        // What should have been sent by now less what has been sent, so a late tick catches up. At
        // 1,000,000 per second the tick at 10 ms owes 10 * 1000000 / 1000 = 10,000; at 20 ms the
        // total is 20,000 and another 10,000 are due.
        const qint64 due = m_floodClock.elapsed() * m_options.rate / 1000 - m_notifications;
        QByteArray batch;
        // Stops adding once about 32 MiB are unsent, counting this batch. Notifications held back
        // are not counted in m_notifications, so they remain due at the next tick.
        for (qint64 i = 0; i < due && m_socket->bytesToWrite() + batch.size() < (32 << 20); ++i) {
            ++m_notifications;
            // Odd numbers announce a block and even ones a script hash change. The running number
            // goes into the height (1001, 1003, ...) and into the status ("s2", "s4", ...), so no
            // notification repeats an earlier one of its connection.
            if (m_notifications % 2) {
                batch += R"({"jsonrpc":"2.0","method":"blockchain.headers.subscribe","params":[{"height":)"
                    + QByteArray::number(1000 + m_notifications)
                    + R"(,"hex":"00"}]})"
                      "\n";
            } else {
                batch += R"({"jsonrpc":"2.0","method":"blockchain.scripthash.subscribe","params":["hash","s)"
                    + QByteArray::number(m_notifications) + "\"]}\n";
            }
        }
        if (!batch.isEmpty())
            Write(batch);
    }

    QTcpSocket *m_socket {nullptr};
    Options m_options;
    // The start of a request whose line feed has not arrived yet.
    QByteArray m_pending;
    // Bytes handed to the socket, ordinary answers included. After a hang-up some of them may not
    // have reached the client.
    qint64 m_written {0};
    qint64 m_notifications {0};
    int m_history {0};
    int m_balance {0};
    int m_unspent {0};
    bool m_streaming {false};
    // Set once on disconnection and not reset; it stops both Pump() and Flood(). A client that
    // reconnects gets a new HostileConnection with counts of its own.
    bool m_closed {false};
    QTimer *m_floodTimer {nullptr};
    QElapsedTimer m_floodClock;
};

int serve(const Options &options)
{
    QTcpServer server;
    // No port is given, so the system picks a free one, and parallel runs do not collide. The
    // parent learns it from the "port" line printed below.
    if (!server.listen(QHostAddress::LocalHost))
        return 1;
    // Connections stay in the list after they close, so that "quit" reports each one, dropped ones
    // included.
    QList<HostileConnection *> connections;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            connections << new HostileConnection(socket, options);
    });
    // Watches standard input from within the event loop, so that the sockets and timers go on
    // working while the server waits for "quit".
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        // A failed read, as at end of input, counts as "quit", so the server also ends when its
        // parent goes away.
        if (!std::fgets(line, sizeof line, stdin) || QByteArray(line).startsWith("quit")) {
            for (const HostileConnection *connection : connections)
                std::printf("%s\n", qPrintable(connection->Report()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }
    });
    // ServerProcess cuts the number out at a fixed position, so the word, the single blank and the
    // line feed are part of the protocol. It has to be the first line printed.
    std::printf("port %d\n", server.serverPort());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// ---- the wallet's side ---------------------------------------------------------------------

/// The server child, started with the same case.
class ServerProcess
{
public:
    explicit ServerProcess(const QStringList &arguments)
    {
        // Starts this same program again; the --serve argument sends main() into serve().
        m_process.start(QCoreApplication::applicationFilePath(),
                        QStringList {QStringLiteral("--serve")} + arguments);
        // Ends when a whole line has arrived, when the child has stopped, or after 20 s.
        vlywallet::testing::SpinUntil([this] { return m_output.contains('\n') || !Read(); }, 20000);
        // Skips the five characters of "port ". For "port 41237\n" the line feed is at index 10,
        // so 10 - 5 = 5 digits are taken. Without any output the port is 0.
        m_port = quint16(m_output.mid(5, m_output.indexOf('\n') - 5).toInt());
    }

    quint16 Port() const { return m_port; }
    bool Said(const QByteArray &text)
    {
        // Searches everything the child has printed so far, so a marker is found even when it came
        // before the call or was split between two reads.
        Read();
        return m_output.contains(text);
    }
    /// The server's own account of what it did.
    QByteArray Finish()
    {
        // Closing the channel after "quit" gives the child an end of input as well. The last
        // Read() has to come after the child has finished, since the reports are the last thing it
        // prints.
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
        Read();
        QList<QByteArray> connections;
        for (const QByteArray &line : m_output.split('\n')) {
            if (line.startsWith("wrote="))
                connections << line;
        }
        return connections.join(" | ");
    }

private:
    // Drains the output before looking at the state, so the last words of a child that has just
    // ended are kept. Returns false once the process is not running.
    bool Read()
    {
        m_output += m_process.readAllStandardOutput();
        return m_process.state() != QProcess::NotRunning;
    }

    QProcess m_process;
    QByteArray m_output;
    quint16 m_port {0};
};

QUrl urlOf(quint16 port)
{
    return QUrl(QStringLiteral("tcp://127.0.0.1:%1").arg(port));
}

QStringList serverArguments(const Options &options)
{
    // The order is fixed: main() reads the case, MB, seconds and rate as arguments 2 to 5 after
    // --serve.
    return {options.testCase, QString::number(options.mb), QString::number(options.seconds),
            QString::number(options.rate)};
}

/// One blocking balance request against the hostile server: how it ends and what it cost.
int runRequestCase(const Options &options, const QString &logPath)
{
    ServerProcess server(serverArguments(options));
    // Declared before the client, which is given its address, so it is destroyed after it.
    FixedConfigurator settings = FixedConfigurator::Plain(urlOf(server.Port()));
    vlywallet::electrum::ElectrumObserver client(&settings);
    // As long as the wait for the outcome below, so a slow transfer is not cut short by an earlier
    // request timeout.
    client.SetRequestTimeout(std::chrono::minutes(10));
    if (!vlywallet::testing::SpinUntil([&client] {
            return client.GetConnectionState()
                == vlywallet::core::api::INetworkService::ConnectionStateConnected;
        })) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    // VmRSS is the resident memory now; VmHWM, read later, is the highest it has been since the
    // process started.
    const long rssBefore = long(vlywallet::bench::ProcStatusKb("VmRSS"));
    QElapsedTimer clock;
    clock.start();
    // The request blocks its thread, so it runs on a pool thread while the main thread keeps the
    // event loop turning for the client. An Error becomes text here, which makes a refused answer
    // a printed outcome like any other. The script hash is arbitrary: the server does not look at
    // it.
    auto outcome = QtConcurrent::run([&client] {
        try {
            const auto balance = vlywallet::electrum::RequestBalance(&client, QStringLiteral("ab01"));
            return QStringLiteral("balance %1").arg(balance.confirmed);
        } catch (const Error &error) {
            return QStringLiteral("error %1: %2").arg(error.code).arg(QString::fromStdString(error.message));
        }
    });
    vlywallet::testing::SpinUntil([&outcome] { return outcome.isFinished(); }, 600000);
    const double seconds = clock.elapsed() / 1000.0;
    // Read before the wait for the reconnection, so what happens after the outcome does not raise
    // the figure.
    const long peak = long(vlywallet::bench::ProcStatusKb("VmHWM"));
    // Long enough for the reconnection after a dropped connection.
    vlywallet::testing::SpinUntil([] { return false; }, 6000);
    // Asked for after that wait, so a client that was dropped and came back shows up as a second
    // entry in the report.
    const QByteArray report = server.Finish();
    std::printf(
        "%-6s %8.1f MB  outcome \"%s\" after %.2f s; RSS %ld -> peak %ld kB; log %lld bytes; server: %s\n",
        qPrintable(options.testCase), options.mb, qPrintable(outcome.result()), seconds, rssBefore, peak,
        QFileInfo(logPath).size(), report.constData());
    return 0;
}

/// The state monitor of a synced wallet under a flood of notifications.
int runFloodCase(const Options &options, const QString &folder, const QString &logPath)
{
    vlywallet::core::database::SqlDatabaseConfig config;
    // The database lives in the run's temporary folder. It is configured, created and followed by
    // the key before the monitor exists.
    config.SetDatabasePath(folder);
    config.name = QStringLiteral("vlywallet.db");
    vlywallet::core::database::SqlDatabase::SetDatabaseConfig(config);
    if (!vlywallet::core::database::VlyWalletDatabase::CreateDatabase())
        return 1;
    // A fixed key, so each run watches the same wallet.
    vlywallet::secure_bytes_t key(32, 0);
    key.back() = 1;
    if (!vlywallet::KeyGenerator::Instance().InitPrivateKey(key))
        return 1;

    ServerProcess server(serverArguments(options));
    FixedConfigurator settings = FixedConfigurator::Plain(urlOf(server.Port()));
    QSharedPointer<vlywallet::electrum::ElectrumObserver> client(
        new vlywallet::electrum::ElectrumObserver(&settings));
    vlywallet::StateMonitoring monitor(nullptr, client);
    // Counts the signals the client emits for notifications, which can be compared with the number
    // the server says it wrote.
    qint64 notified = 0;
    QObject::connect(client.data(), &vlywallet::electrum::ElectrumObserver::NewBlockHeightBySubscribe,
                     [&notified] { ++notified; });
    QObject::connect(client.data(), &vlywallet::electrum::ElectrumObserver::NewTransactionBySubscribe,
                     [&notified] { ++notified; });
    vlywallet::testing::SpinUntil([&client] {
        return client->GetConnectionState()
            == vlywallet::core::api::INetworkService::ConnectionStateConnected;
    });
    monitor.start();
    // The first pass has to be over before the baseline figures are taken; otherwise its memory
    // and log lines would be counted as the flood's.
    if (!vlywallet::testing::SpinUntil(
            [&monitor] { return monitor.isSynced() && monitor.runningSteps() == 0; })) {
        std::fprintf(stderr, "no first pass\n");
        return 1;
    }
    vlywallet::testing::SpinUntil([&server] { return server.Said("flood started"); }, 20000);
    const long rssBefore = long(vlywallet::bench::ProcStatusKb("VmRSS"));
    // The log already holds the connection and the first pass, so the growth is reported as a
    // difference.
    const qint64 logBefore = QFileInfo(logPath).size();

    QElapsedTimer clock;
    clock.start();
    // The main thread's longest time away from its event loop.
    const vlywallet::bench::StallMeter stalls(10);
    // Sampled every 50 ms on the main thread, so a shorter peak between two samples is missed.
    int maxSteps = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout,
                     [&] { maxSteps = std::max(maxSteps, monitor.runningSteps()); });
    sampler.start(50);

    vlywallet::testing::SpinUntil([&server] { return server.Said("flood done"); }, 600000);
    const double floodSeconds = clock.elapsed() / 1000.0;
    // Caught up: no step runs and nothing new arrived for half a second.
    qint64 seen = -1;
    QElapsedTimer quiet;
    quiet.start();
    vlywallet::testing::SpinUntil(
        [&] {
            // The initial -1 differs from any count, so the first check restarts the quiet clock.
            // After that a new notification or a running step restarts it, and half a second must
            // pass without either.
            if (notified != seen || monitor.runningSteps() != 0) {
                seen = notified;
                quiet.restart();
            }
            return quiet.elapsed() > 500;
        },
        600000);
    // Takes the half second of quiet off again: a wait that ends at 13.2 s means caught up after
    // 12.7 s.
    const double caughtUp = clock.elapsed() / 1000.0 - 0.5;
    const long peak = long(vlywallet::bench::ProcStatusKb("VmHWM"));
    const QByteArray report = server.Finish();
    // The client stops first and the running steps are waited for, so that none is still at work
    // when the monitor is destroyed on return.
    client->Stop();
    vlywallet::testing::SpinUntil([&monitor] { return monitor.runningSteps() == 0; });
    std::printf(
        "flood  %d s at %d/s: %lld notifications handled, flood %.1f s, caught up after %.1f s; "
        "longest main-thread stall %.1f ms; most passes at once %d; RSS %ld -> peak %ld kB; log +%lld bytes; "
        "server: %s\n",
        options.seconds, options.rate, notified, floodSeconds, caughtUp, stalls.LongestMs(), maxSteps,
        rssBefore, peak, QFileInfo(logPath).size() - logBefore, report.constData());
    return 0;
}

int runCase(const Options &options)
{
    // The folder and what is in it are deleted when this function returns, so the log size has to
    // be read inside the case functions.
    QTemporaryDir folder;
    const QString logPath = folder.path() + QStringLiteral("/vlywallet.log");
    // Leaves the file sink as the one place the log goes, at the most detailed level. With
    // VLY_BENCH_NO_LOG set there is no sink, and the log size is printed as 0.
    vlywallet::log::Logger::instance().removeAllSinks();
    vlywallet::log::Logger::instance().setMaxSeverity(vlywallet::log::Severity::Verbose);
    if (!qEnvironmentVariableIsSet("VLY_BENCH_NO_LOG"))
        vlywallet::log::Logger::instance().addSink(
            std::make_shared<vlywallet::log::FileSink>(logPath.toStdString()));
    const int result = options.testCase == QLatin1String("flood")
        ? runFloodCase(options, folder.path(), logPath)
        : runRequestCase(options, logPath);
    // Done before the temporary folder with the log file is removed.
    vlywallet::log::Logger::instance().removeAllSinks();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Checked before the options are parsed, because the server's arguments are positional and
    // have no names.
    if (arguments.value(1) == QLatin1String("--serve")) {
        Options options;
        options.testCase = arguments.value(2);
        options.mb = arguments.value(3).toDouble();
        options.seconds = arguments.value(4).toInt();
        options.rate = arguments.value(5).toInt();
        return serve(options);
    }

    Options options;
    // Reads name and value in pairs. A last name without a value is ignored, and an unknown name
    // is skipped together with its value.
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--case"))
            options.testCase = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--mb"))
            options.mb = arguments[i + 1].toDouble();
        else if (arguments[i] == QLatin1String("--seconds"))
            options.seconds = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--rate"))
            options.rate = arguments[i + 1].toInt();
    }
    if (!options.testCase.isEmpty()) {
        if (options.mb == 0)
            options.mb = options.testCase == QLatin1String("nolf") ? 2200 : 50;
        return runCase(options);
    }

    // Every case, each in a process of its own.
    const QList<QStringList> cases {
        {QStringLiteral("--case"), QStringLiteral("nolf"), QStringLiteral("--mb"), QStringLiteral("2200")},
        {QStringLiteral("--case"), QStringLiteral("huge"), QStringLiteral("--mb"), QStringLiteral("15.9")},
        {QStringLiteral("--case"), QStringLiteral("huge"), QStringLiteral("--mb"), QStringLiteral("50")},
        {QStringLiteral("--case"), QStringLiteral("flood"), QStringLiteral("--seconds"),
         QStringLiteral("10")},
    };
    // Becomes the exit code: the number of cases that ended with an error, 0 when none did.
    int failures = 0;
    for (const QStringList &caseArguments : cases) {
        QProcess child;
        // The child writes straight to this program's own output, so its result line appears as
        // soon as the case is done. The cases run one after the other and do not disturb each
        // other's times.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), caseArguments);
        child.waitForFinished(-1);
        failures += child.exitCode() != 0 ? 1 : 0;
    }
    return failures;
}
