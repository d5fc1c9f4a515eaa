// Writes to a cache in a loop until it is killed, and says on stdout which writes succeeded:
// "verbose N", "compact N" and "utxos N", each line flushed before the next write begins.

#include "core/database/sqldatabase.h"
#include "core/database/vlywalletdatabase.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

using namespace vlywallet::core::database;
using vlywallet::electrum::btc_transaction_history::BtcTransactionHistoryElement;
using vlywallet::electrum::btc_utxo::BtcUtxoElement;
namespace tv = vlywallet::electrum::transaction_verbose;

namespace {

// Output to a pipe is normally block-buffered. Without the flush, a kill would lose lines about
// writes that had already succeeded.
void report(const char *kind, long long index)
{
    std::printf("%s %lld\n", kind, index);
    std::fflush(stdout);
}

// Builds the transaction by parsing JSON, with the index in its id: 3 gives "tx3". The 400
// characters of hex make each stored row larger.
tv::TransactionVerbose transactionNumber(long long index)
{
    const std::string text = R"({"txid":"tx)" + std::to_string(index)
        + R"(","confirmations":1,"blocktime":1600000000,)"
          R"("hex":")"
        + std::string(400, 'a')
        + R"(","vout":[{"value":0.5,"n":0,)"
          R"("scriptPubKey":{"addresses":["1To"]}}]})";
    return nlohmann::json::parse(text).get<tv::TransactionVerbose>();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: cachewriter <folder>\n");
        return 2;
    }
    SqlDatabaseConfig config;
    config.SetDatabasePath(QString::fromLocal8Bit(argv[1]));
    config.name = QStringLiteral("vlywallet.db");
    if (!VlyWalletDatabase::CreateDatabase(config))
        return 1;
    // The parent test counts this line like the others but ignores its kind when it sorts the
    // reports.
    report("created", 0);

    // The loop has no exit. One index serves all three writes of a round, and a failed write is
    // left unreported while the loop goes on.
    for (long long index = 0;; ++index) {
        if (VlyWalletDatabase::UpdateVerboseHistory(transactionNumber(index), index))
            report("verbose", index);

        BtcTransactionHistoryElement entry;
        entry.tx_hash = "tx" + std::to_string(index);
        entry.height = index;
        if (VlyWalletDatabase::UpdateCompactHistory({entry}))
            report("compact", index);

        // Each round sends 20 outputs that all carry the round number as value, so a reader can
        // tell which round the table holds.
        std::vector<BtcUtxoElement> utxos(20);
        for (std::size_t i = 0; i < utxos.size(); ++i) {
            utxos[i].tx_hash = "round" + std::to_string(index);
            utxos[i].tx_pos = static_cast<std::int64_t>(i);
            utxos[i].value = index;
        }
        if (VlyWalletDatabase::UpdateUtxos(utxos))
            report("utxos", index);
    }
}
