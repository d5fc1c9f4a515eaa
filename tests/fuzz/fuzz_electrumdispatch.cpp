// Fuzzes what the server can send: line framing, dispatch of answers and notifications, and
// the readers of every result record behind the seven requests. The first input byte picks
// the size of the reads the bytes arrive in.

#include "electrum/electrumobserver.h"
#include "electrum/lineframer.h"
#include "electrum/requestbalancemessage.h"
#include "electrum/requesthistorymessage.h"
#include "electrum/requesttransactionverbosemessage.h"
#include "electrum/requestunspentmessage.h"
#include "electrum/sendtransactionmessage.h"
#include "electrum/subscribeblockheaders.h"
#include "electrum/subscribescripthashmessage.h"
#include "electrum/trafficlog.h"
#include "fixtures/electrum/fixedconfigurator.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using nlohmann::json;
using vlywallet::electrum::ElectrumObserver;

ElectrumObserver &Client()
{
    static int argc = 1;
    static char name[] = "fuzz_electrumdispatch";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Never connects: the event loop does not run, the socket stays where connectToHost left it.
    static FixedConfigurator settings = FixedConfigurator::Plain(QUrl(QStringLiteral("tcp://127.0.0.1:9")));
    static ElectrumObserver client(&settings);
    return client;
}

template <typename Message> void Settle(Message &message)
{
    try {
        (void)message.GetResult(std::chrono::milliseconds(0));
    } catch (const Error &) {
    }
}

/// The traffic log keeps the beginning of the compact text, cut at the cap, never more.
void CheckLoggedText(const json &value, int lineSize)
{
    const std::string whole = value.dump(-1, ' ', false, json::error_handler_t::replace);
    const std::string logged = vlywallet::electrum::ReceivedLineText(value, lineSize);
    if (whole.size() <= vlywallet::electrum::kMaxLoggedLineSize) {
        if (logged != whole)
            std::abort();
        return;
    }
    const std::size_t kept = logged.rfind(" ... (");
    if (kept == std::string::npos || kept > vlywallet::electrum::kMaxLoggedLineSize
        || kept + 4 < vlywallet::electrum::kMaxLoggedLineSize || whole.compare(0, kept, logged, 0, kept) != 0)
        std::abort();
}

/// A verbose transaction the reader accepted must come back equal through the writer.
void CheckRoundTrip(RequestTransactionVerboseMessage &message)
{
    try {
        const auto transaction = message.GetResult(std::chrono::milliseconds(0));
        const json written = transaction;
        const auto again = written.get<vlywallet::electrum::transaction_verbose::TransactionVerbose>();
        if (!(again == transaction))
            std::abort();
    } catch (const Error &) {
    }
}

void Dispatch(ElectrumObserver &client, const json &value)
{
    // Through the client's table: the value as the answer of one request of each kind.
    if (value.is_object() && value.contains("id")) {
        auto broadcast = std::make_shared<SendTransactionMessage>(QStringLiteral("00"));
        auto status = std::make_shared<SubscribeScriptHashMessage>(QStringLiteral("ab"));
        auto headers = std::make_shared<SubscribeBlockHeaders>();
        auto balance = std::make_shared<RequestBalanceMessage>(QStringLiteral("ab"));
        auto unspent = std::make_shared<RequestUnspentMessage>(QStringLiteral("ab"));
        auto verbose = std::make_shared<RequestTransactionVerboseMessage>(QStringLiteral("ff"));
        auto history = std::make_shared<RequestHistoryMessage>(QStringLiteral("ab"), 0);
        const std::shared_ptr<vlywallet::api::INetworkMessage> all[]
            = {broadcast, status, headers, balance, unspent, verbose, history};
        for (const auto &request : all) {
            client.EnqueueRequest(request);
            json answer = value;
            answer["id"] = request->GetId().toString().toStdString();
            client.ProcessMessage(answer);
        }
        if (client.PendingRequestCount() != 0)
            std::abort();
        // Whatever the answer, no request is left waiting for its deadline.
        for (const auto &request : all) {
            if (!request->answered)
                std::abort();
        }
        Settle(*broadcast);
        Settle(*status);
        Settle(*headers);
        Settle(*balance);
        Settle(*unspent);
        CheckRoundTrip(*verbose);
        Settle(*history);
    }
    // As it came: notifications, stray ids, everything else.
    client.ProcessMessage(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ElectrumObserver &client = Client();
    if (size == 0)
        return 0;
    const int readSize = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<int>(size - 1));

    vlywallet::electrum::LineFramer framer;
    for (int at = 0; at < bytes.size(); at += readSize) {
        for (const QByteArray &line : framer.Append(bytes.mid(at, readSize))) {
            const json value = vlywallet::electrum::ParseJsonLine(line);
            if (value.is_discarded())
                continue;
            CheckLoggedText(value, line.size());
            Dispatch(client, value);
        }
    }
    return 0;
}
