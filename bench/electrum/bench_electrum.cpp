// Round trips of the Electrum client over loopback against the local test server, and the cost
// of reading large answers. Run by hand:
//   bench_electrum [--log-off | --log-file PATH] [--rounds N]
// By default the logger keeps its verbose severity without sinks (messages are built, not written).

#include "common/log/filesink.h"
#include "common/log/logger.h"
#include "electrum/blockingrequests.h"
#include "electrum/electrumobserver.h"
#include "electrum/lineframer.h"
#include "electrum/records/btcutxoelement.h"
#include "electrum/requesttransactionverbosemessage.h"
#include "electrum/requestunspentmessage.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "fixtures/electrum/eventloopwait.h"
#include "fixtures/electrum/fixedconfigurator.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;
using nlohmann::json;
using vlywallet::electrum::ElectrumObserver;
using vlywallet::testing::ElectrumReply;
using vlywallet::testing::ElectrumTestServer;

namespace {

// Keeps the fraction: 1500 ns gives 1.5.
double Micros(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Stats
{
    double median;
    double p90;
    double p99;
};

Stats Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const auto at
        = [&samples](double q) { return samples[static_cast<std::size_t>(q * (samples.size() - 1))]; };
    return {at(0.5), at(0.9), at(0.99)};
}

void Print(const char *what, const Stats &stats, const char *unit = "us")
{
    std::printf("%-58s median %9.1f %s   p90 %9.1f   p99 %9.1f\n", what, stats.median, unit, stats.p90,
                stats.p99);
}

json UnspentList(int count)
{
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"tx_pos", i % 4},
                        {"value", 100000 + i},
                        {"tx_hash",
                         "9f2c4b1e8a7d6c5b4a3f2e1d0c9b8a7f6e5d4c3b2a1f0e9d8c7b6a5f4e3d"
                             + std::to_string(1000 + i % 9000)},
                        {"height", 500000 + i}});
    return list;
}

json VerboseTransaction(int outputs)
{
    json vout = json::array();
    for (int i = 0; i < outputs; ++i) {
        json output
            = {{"value", 0.001 * i},
               {"n", i},
               {"scriptPubKey",
                {{"asm",
                  "OP_DUP OP_HASH160 89abcdefabbaabbaabbaabbaabbaabbaabbaabba OP_EQUALVERIFY OP_CHECKSIG"},
                 {"hex", "76a91489abcdefabbaabbaabbaabbaabbaabbaabbaabba88ac"},
                 {"reqSigs", 1},
                 {"type", "pubkeyhash"},
                 {"addresses", {"1DfV2tG2gPmpQvmWsBrMV6H3v6vCYbcZeF"}}}}};
        if (i % 2 == 0)
            output["assets"]
                = {{{"name", "card" + std::to_string(i)},
                    {"issuetxid", "ab01ab01ab01ab01ab01ab01ab01ab01ab01ab01ab01ab01ab01ab01ab01ab01"},
                    {"assetref", "1234-265-43521"},
                    {"qty", 1},
                    {"raw", 1},
                    {"type", "transfer"}}};
        vout.push_back(std::move(output));
    }
    return {{"hex", std::string(2000, 'a')},
            {"txid", "77f0e2c9d6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d9c8b7a6f5e4d3c2b1a0f9"},
            {"version", 1},
            {"locktime", 0},
            {"vin",
             {{{"txid", "66aa"},
               {"vout", 0},
               {"scriptSig", {{"asm", ""}, {"hex", "4830"}}},
               {"sequence", 4294967295u}}}},
            {"vout", vout},
            {"blockhash", "0000000000000000000aaaa"},
            {"confirmations", 10},
            {"time", 1700000000},
            {"blocktime", 1700000000}};
}

/// A blocking loopback client of the test server, like the wallet's but without the client.
std::vector<double> RawRoundTrips(quint16 port, int rounds)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(10000))
        return {};
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray line
        = R"({"jsonrpc": "2.0", "method": "blockchain.scripthash.get_balance", "params": ["ab"], "id": "{0f8fad5b-d9cb-469f-a165-70867728950e}"})"
          "\n";
    std::vector<double> samples;
    samples.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        socket.write(line);
        socket.flush();
        while (!socket.canReadLine())
            socket.waitForReadyRead(10000);
        socket.readLine();
        samples.push_back(Micros(Clock::now() - start));
    }
    return samples;
}

/// Kernel loopback alone: two threads ping-pong one line over blocking TCP sockets.
std::vector<double> KernelRoundTrips(int rounds)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address);
    const int served = ::accept(listener, nullptr, nullptr);
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(served, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const std::string line(130, 'x');
    std::thread echo([served, size = line.size(), rounds] {
        std::vector<char> buffer(size);
        for (int i = 0; i < rounds; ++i) {
            std::size_t got = 0;
            while (got < size) {
                const ssize_t n = ::read(served, buffer.data() + got, size - got);
                if (n <= 0)
                    return;
                got += static_cast<std::size_t>(n);
            }
            if (::write(served, buffer.data(), size) != static_cast<ssize_t>(size))
                return;
        }
    });
    std::vector<double> samples;
    std::vector<char> buffer(line.size());
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        if (::write(client, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            break;
        std::size_t got = 0;
        while (got < line.size()) {
            const ssize_t n = ::read(client, buffer.data() + got, line.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        samples.push_back(Micros(Clock::now() - start));
    }
    echo.join();
    ::close(client);
    ::close(served);
    ::close(listener);
    return samples;
}

template <typename Call> std::vector<double> Repeat(int rounds, Call call)
{
    std::vector<double> samples;
    samples.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        call();
        samples.push_back(Micros(Clock::now() - start));
    }
    return samples;
}

/// Bytes of one answer line to reading it the way the client does: frame, parse, OnAnswer.
template <typename Message>
std::vector<double> ReadAnswer(const QByteArray &line, int rounds, std::size_t &items)
{
    return Repeat(rounds, [&] {
        // A new message and framer per round, so no bytes or answer from the previous round are
        // left over.
        Message message(QStringLiteral("ab"));
        vlywallet::electrum::LineFramer framer;
        const auto lines = framer.Append(line);
        // Append returns complete lines only, so the bytes passed in must end with a line feed for
        // there to be a first one.
        message.OnAnswer(vlywallet::electrum::ParseJsonLine(lines.first()));
        // The answer has already been delivered, so a timeout of zero is enough and no waiting is
        // measured.
        items = message.GetResult(std::chrono::milliseconds(0)).size();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 10000;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--log-off")) {
            vlywallet::log::Logger::instance().setMaxSeverity(vlywallet::log::Severity::Info);
        } else if (args[i] == QLatin1String("--log-file") && i + 1 < args.size()) {
            vlywallet::log::Logger::instance().addSink(
                std::make_shared<vlywallet::log::FileSink>(args[++i].toStdString()));
        } else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size()) {
            rounds = args[++i].toInt();
        }
    }

    ElectrumTestServer server;
    if (!server.Listen()) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    const json unspent = UnspentList(10000);
    const json verbose = VerboseTransaction(1000);
    server.SetResult(QStringLiteral("blockchain.scripthash.get_balance"),
                     {{"confirmed", 150000000}, {"unconfirmed", 0}});
    server.SetResult(QStringLiteral("blockchain.scripthash.listunspent"), unspent);
    server.SetResult(QStringLiteral("blockchain.transaction.get"), verbose);

    FixedConfigurator settings = FixedConfigurator::Plain(server.Url());
    ElectrumObserver client(&settings);
    if (!vlywallet::testing::SpinUntil([&] { return server.ConnectionCount() == 1; }, 10000)) {
        std::fprintf(stderr, "client did not connect\n");
        return 1;
    }

    // The measurements run on a worker while this thread runs the real event loop, as in the app.
    std::thread worker([&] {
        const QString hash = QStringLiteral("ab");
        Print("kernel loopback, blocking sockets, two threads", Summarise(KernelRoundTrips(rounds)));
        RawRoundTrips(server.Port(), 200);
        Print("raw loopback: blocking QTcpSocket <-> test server",
              Summarise(RawRoundTrips(server.Port(), rounds)));

        Repeat(200, [&] { vlywallet::electrum::RequestBalance(&client, hash); });
        const Stats one
            = Summarise(Repeat(rounds, [&] { vlywallet::electrum::RequestBalance(&client, hash); }));
        Print("RequestBalance, one thread", one);

        std::vector<double> all;
        std::mutex allMutex;
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                auto mine = Repeat(rounds / 8, [&] { vlywallet::electrum::RequestBalance(&client, hash); });
                std::lock_guard<std::mutex> lock(allMutex);
                all.insert(all.end(), mine.begin(), mine.end());
            });
        }
        for (auto &thread : threads)
            thread.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        Print("RequestBalance, 8 threads at once (per request)", Summarise(all));
        std::printf("%-58s %9.0f requests/s\n", "  throughput with 8 threads",
                    static_cast<double>(all.size()) / seconds);

        const QByteArray unspentLine
            = QByteArray::fromStdString(json({{"jsonrpc", "2.0"}, {"id", "x"}, {"result", unspent}}).dump())
            + '\n';
        std::size_t items = 0;
        const Stats readUnspent = Summarise(ReadAnswer<RequestUnspentMessage>(unspentLine, 50, items));
        std::printf("listunspent answer: %d bytes, %zu entries read\n", unspentLine.size(), items);
        Print("  read: frame + parse + records (no socket)",
              {readUnspent.median / 1000, readUnspent.p90 / 1000, readUnspent.p99 / 1000}, "ms");
        {
            // Where the time goes: the JSON library's parse, the record readers, the DOM teardown.
            std::vector<double> parse, records, teardown;
            for (int i = 0; i < 50; ++i) {
                const auto t0 = Clock::now();
                auto value = std::make_unique<json>(vlywallet::electrum::ParseJsonLine(unspentLine));
                const auto t1 = Clock::now();
                const auto list
                    = value->at("result").get<std::vector<vlywallet::electrum::btc_utxo::BtcUtxoElement>>();
                const auto t2 = Clock::now();
                value.reset();
                const auto t3 = Clock::now();
                parse.push_back(Micros(t1 - t0) / 1000);
                records.push_back(Micros(t2 - t1) / 1000);
                teardown.push_back(Micros(t3 - t2) / 1000);
            }
            Print("    of which JSON parse", Summarise(parse), "ms");
            Print("    of which record readers", Summarise(records), "ms");
            Print("    of which freeing the parsed JSON", Summarise(teardown), "ms");
        }
        const Stats overUnspent
            = Summarise(Repeat(20, [&] { vlywallet::electrum::RequestUnspent(&client, hash); }));
        Print("  RequestUnspent over loopback",
              {overUnspent.median / 1000, overUnspent.p90 / 1000, overUnspent.p99 / 1000}, "ms");

        const QByteArray verboseLine
            = QByteArray::fromStdString(json({{"jsonrpc", "2.0"}, {"id", "x"}, {"result", verbose}}).dump())
            + '\n';
        const Stats readVerbose = Summarise(Repeat(50, [&] {
            RequestTransactionVerboseMessage message(hash);
            vlywallet::electrum::LineFramer framer;
            message.OnAnswer(vlywallet::electrum::ParseJsonLine(framer.Append(verboseLine).first()));
            items = message.GetResult(std::chrono::milliseconds(0)).vout->size();
        }));
        std::printf("verbose transaction: %d bytes, %zu outputs read\n", verboseLine.size(), items);
        Print("  read: frame + parse + records (no socket)",
              {readVerbose.median / 1000, readVerbose.p90 / 1000, readVerbose.p99 / 1000}, "ms");
        const Stats overVerbose
            = Summarise(Repeat(20, [&] { vlywallet::electrum::RequestTransactionVerbose(&client, hash); }));
        Print("  RequestTransactionVerbose over loopback",
              {overVerbose.median / 1000, overVerbose.p90 / 1000, overVerbose.p99 / 1000}, "ms");

        QMetaObject::invokeMethod(
            &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    });
    const int code = app.exec();
    worker.join();
    return code;
}
