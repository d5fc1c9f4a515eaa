// Coin and asset sends, run by hand:  bench_send [--rounds N]
// "build+sign" is the transaction work alone (selection, outputs, one signature per input);
// "send" is the whole send from sendVly()/sendAssets() to its signal on the main thread, with
// the cache in a temporary folder and the local Electrum server answering at once.

#include "bitcoin/amount.h"
#include "core/pages/types/send/assetsendbuilder.h"
#include "core/pages/types/send/coinsendbuilder.h"
#include "fixtures/send/sendtestchain.h"
#include "fixtures/send/sendtestworld.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace vlywallet;
using namespace vlywallet::testing;

namespace {

// Both times are in milliseconds; -1 in both marks a measurement that failed.
struct Stats
{
    double median;
    double p90;
};

// Calls `prepare` off the clock and `run` on it, once per round. The first false from either ends
// the measurement and drops the samples already taken, so a printed figure always stands for a
// full set of rounds. `rounds` must be at least 1, because the result indexes into the samples;
// main clamps it.
Stats Measure(int rounds, const std::function<bool()> &prepare, const std::function<bool()> &run)
{
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        if (!prepare())
            return {-1, -1};
        const auto start = Clock::now();
        if (!run())
            return {-1, -1};
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    // Both figures are picked from the sorted samples without interpolation. With 50 rounds the
    // median is index 25, the upper of the two middle samples, and p90 is index 44 (0.9 * 49 =
    // 44.1, cut down). With one round both are index 0.
    return {samples[samples.size() / 2], samples[static_cast<size_t>(0.9 * double(samples.size() - 1))]};
}

void Print(const char *what, const Stats &stats)
{
    // A steady clock never runs backwards, so a negative median can only be the failure mark.
    if (stats.median < 0)
        std::printf("%-52s FAILED\n", what);
    else
        std::printf("%-52s median %8.3f ms   p90 %8.3f ms\n", what, stats.median, stats.p90);
}

QString Destination()
{
    return SendTestChain::Address(SendTestChain::KeyHash(QStringLiteral("bench destination")));
}

// Each output has its own txid text, a position cycling through 0, 1, 2 and the value 100000. The
// list depends on `count` alone, so main can call this again for each round and put the same
// outputs in the cache.
nlohmann::json CoinOutputs(int count)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(
            SendTestChain::Unspent(SendTestChain::TxId(QStringLiteral("coin %1").arg(i)), i % 3, 100000));
    return list;
}

/// 20 outputs of value 0; asset k (of 10) lies on outputs 2k and 2k+1 with quantity 3 each.
struct AssetWallet
{
    // `unspent`, `funding` and `candidates` are filled in step: entry i of each describes the same
    // output.
    nlohmann::json unspent = nlohmann::json::array();
    QList<nlohmann::json> funding;
    std::vector<AssetsSendHelper> candidates;
    QVariantMap selected;
};

AssetWallet MakeAssetWallet()
{
    AssetWallet wallet;
    for (int i = 0; i < 20; ++i) {
        // Integer division pairs the outputs: 0 and 1 hold card0, 18 and 19 hold card9.
        const QString name = QStringLiteral("card%1").arg(i / 2);
        // The issue id is made from the name alone, so both outputs of a pair hold the same asset,
        // while the funding txid below uses `i` and differs for each output.
        const QList<Holding> holdings {{name, 3, SendTestChain::TxId(QStringLiteral("issue ") + name)}};
        const QString txid = SendTestChain::TxId(QStringLiteral("asset funding %1").arg(i));
        nlohmann::json vouts = nlohmann::json::array();
        vouts.push_back(SendTestChain::Vout(
            0, SendTestChain::AssetScript(SendTestWorld::OwnKeyHash(), SendTestChain::Payload(holdings)),
            SendTestChain::Assets(holdings)));
        const nlohmann::json tx = SendTestChain::Transaction(txid, vouts);
        wallet.funding << tx;
        wallet.unspent.push_back(SendTestChain::Unspent(txid, 0, 0));
        // The second output of a pair writes the same key and value again, leaving 10 entries. As
        // 5 is more than the 3 on one output, neither output of a pair can be left out.
        wallet.selected.insert(name, 5); // takes 3 from one output and 2 from the other

        // The candidate is read back from the same JSON that the cache and server are later given,
        // so the build-only and whole-send measurements work on the same wallet.
        AssetsSendHelper helper({}, wallet.unspent.back().get<electrum::btc_utxo::BtcUtxoElement>(),
                                tx.get<electrum::transaction_verbose::TransactionVerbose>());
        QString error;
        if (!AssetSendBuilder::HeldAssets(helper.assets, error, helper))
            std::printf("bad candidate: %s\n", qPrintable(error));
        wallet.candidates.push_back(std::move(helper));
    }
    return wallet;
}

} // namespace

// Exit status 1 means only that the test world could not be set up; a measurement that fails
// prints FAILED and the remaining ones still run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 50;
    // The bound keeps `argv[i + 1]` valid, so a trailing `--rounds` without a value is ignored.
    // Text that is not a number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }

    SendTestWorld world;
    if (!world.SetUp()) {
        std::printf("set-up failed: %s\n", qPrintable(world.Failure()));
        return 1;
    }
    // The build+sign measurements need no preparation: their inputs are only read, and each round
    // builds into a new transaction.
    const auto nothing = [] { return true; };

    for (int inputs : {1, 10, 100}) {
        const auto utxos = CoinOutputs(inputs).get<std::vector<electrum::btc_utxo::BtcUtxoElement>>();
        // The amount is the sum of all the outputs, so that every one is needed: 10 inputs give
        // 1000000 units, written with 8 decimals as 0.01.
        const QString amount = QString::fromStdString(bitcoin::encode_base10(uint64_t(inputs) * 100000, 8));
        Print(qPrintable(QStringLiteral("coin send, %1 inputs: build+sign").arg(inputs)),
              Measure(rounds, nothing, [&] {
                  bitcoin::transaction tx;
                  QString error;
                  // Checking the input count turns a build that chose fewer outputs into a failure
                  // instead of a misleadingly short time.
                  return CoinSendBuilder::Build(tx, error, utxos, amount, Destination())
                      && tx.inputs().size() == size_t(inputs);
              }));
        // The world is reset and its outputs are stored again before each round, off the clock, so
        // that no send starts from what the previous one left behind.
        Print(qPrintable(QStringLiteral("coin send, %1 inputs: send (cached outputs)").arg(inputs)),
              Measure(
                  rounds, [&] { return world.Reset() && world.PutUtxos(CoinOutputs(inputs)); },
                  [&] { return world.RunCoinSend(Destination(), amount) && world.Succeeded(); }));
    }

    const AssetWallet wallet = MakeAssetWallet();
    Print("asset send, 10 assets from 20 outputs: build+sign", Measure(rounds, nothing, [&] {
              bitcoin::transaction tx;
              QString error;
              // All 20 outputs must be spent: 10 assets, each needing both of its outputs.
              return AssetSendBuilder::Build(tx, error, wallet.candidates, wallet.selected, Destination())
                  && tx.inputs().size() == 20;
          }));
    const auto sendAssets
        = [&] { return world.RunAssetSend(wallet.selected, Destination()) && world.Succeeded(); };
    // Shared by the two measurements below, which differ only in where the funding transactions
    // are found: this stores the outputs but none of those transactions.
    const auto walletOutputs = [&] { return world.Reset() && world.PutUtxos(wallet.unspent); };
    Print("asset send, 10 from 20: send (all cached)",
          Measure(
              rounds,
              [&] {
                  // `all_of` stops at the first transaction that cannot be stored, and the false
                  // result fails the measurement before its clock starts.
                  return walletOutputs()
                      && std::all_of(wallet.funding.begin(), wallet.funding.end(),
                                     [&](const nlohmann::json &tx) { return world.PutTransaction(tx); });
              },
              sendAssets));
    Print("asset send, 10 from 20: send (funding from server)",
          Measure(
              rounds,
              [&] {
                  if (!walletOutputs())
                      return false;
                  // Must follow the reset in `walletOutputs`, and is repeated each round because
                  // that reset comes before every send.
                  world.ServeTransactions(wallet.funding);
                  return true;
              },
              sendAssets));
    return 0;
}
