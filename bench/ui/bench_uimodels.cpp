// Times the transaction filter over 10000 rows (one keystroke of the search text each) and the
// assets merge over 1000 assets. Run by hand: ./bench_uimodels

#include "benchsupport.h"
#include "core/records/asset.h"
#include "core/records/transaction.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/assetsviewmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vlywallet;

namespace {

// Every tenth row is pending, so 10000 rows hold 1000 pending ones. The random values repeat for
// the same generator state, but the dates count back from the current time.
QSharedPointer<QList<Data::Transaction>> makeRows(int count, QRandomGenerator &random)
{
    auto rows = QSharedPointer<QList<Data::Transaction>>::create();
    rows->reserve(count);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        Data::Transaction row;
        row.status = i % 10 == 0 ? Data::Transaction::Status::Pending : Data::Transaction::Status::Confirmed;
        row.amount = random.bounded(1000.0);
        row.transactionId = bench::RandomHex(random, 64);
        row.from = bench::RandomHex(random, 38);
        row.to = bench::RandomHex(random, 38);
        // Pending rows carry the epoch as their date; confirmed ones fall within the last 200
        // days, which gives the period filter something to divide.
        row.datetime = row.status == Data::Transaction::Status::Pending
            ? QDateTime::fromSecsSinceEpoch(0)
            : now.addSecs(-random.bounded(200 * 86400));
        rows->append(row);
    }
    return rows;
}

// Names are numbered from `firstNumber` and padded to six digits, so 500 starts at CARD000500. Two
// lists share exactly the names whose number ranges overlap; quantities (1 to 49), ids and dates
// are drawn anew on each call.
QList<Structs::Asset> makeAssets(int count, int firstNumber, QRandomGenerator &random)
{
    QList<Structs::Asset> assets;
    assets.reserve(count);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("CARD%1").arg(firstNumber + i, 6, 10, QLatin1Char('0'));
        assets.append(Structs::Asset(random.bounded(1, 50), name, bench::RandomHex(random, 38),
                                     bench::RandomHex(random, 64), now.addSecs(-random.bounded(400 * 86400)),
                                     QImage()));
    }
    return assets;
}

struct Stats
{
    double meanMs {0};
    double maxMs {0};
};

/// Runs `setUp` untimed, then times `step`, `runs` times.
Stats timeEach(int runs, const std::function<void()> &setUp, const std::function<void(int)> &step)
{
    // `runs` must be at least 1, since the maximum is read through an iterator that an empty list
    // would not have.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setUp();
        QElapsedTimer timer;
        timer.start();
        step(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    Stats stats;
    // Each time is divided before it is added, so the sum is already the mean.
    for (double t : times)
        stats.meanMs += t / times.size();
    stats.maxMs = *std::max_element(times.begin(), times.end());
    return stats;
}

// Replays typing and erasing a search text against the view model, once for each of two period
// settings. The model is filled before the view model is attached, so loading the rows is not part
// of the times.
void benchTransactionFilter()
{
    // The fixed seed gives the same ids and amounts on every run, which keeps results comparable.
    QRandomGenerator random(42);
    auto model = QSharedPointer<Models::TransactionsModel>::create();
    auto rows = makeRows(10000, random);
    // Typed one key at a time, then erased again, over ids drawn from the rows.
    const QString typed = rows->at(1234).transactionId.left(6).toUpper();
    model->setModelData(rows);
    ViewModel::TransactionsViewModel vm(nullptr, model);
    QAbstractItemModel *sorted = vm.sortedTransactionsModel();

    for (int periodIndex : {4, 0}) {
        // Clearing the text first makes the row count printed below show the effect of the period
        // alone.
        vm.setFilterText(QString());
        vm.setFilterPeriodIndex(quint8(periodIndex));
        std::printf("transaction filter, 10000 rows, period row %d (%d rows shown)\n", periodIndex,
                    sorted->rowCount());
        // Six typed characters give 12 texts: lengths 1 to 6, then 5 down to 0. The last one is
        // empty, so the step back to the unfiltered list is timed too.
        QStringList texts;
        for (int i = 1; i <= typed.size(); ++i)
            texts.append(typed.left(i));
        for (int i = typed.size() - 1; i >= 0; --i)
            texts.append(typed.left(i));
        int lastShown = 0;
        const Stats stats = timeEach(
            texts.size(), [] {},
            [&](int i) {
                // The clock covers both setting the text and the reads after it, so filtering work
                // put off until the model is read still counts towards the keystroke.
                vm.setFilterText(texts.at(i));
                // A view reads the row count and the first screen of rows at once.
                lastShown = sorted->rowCount();
                // A narrow filter may leave fewer than 20 rows, and the smaller bound keeps the
                // indexes within the model.
                for (int row = 0; row < std::min(lastShown, 20); ++row)
                    sorted->index(row, 0).data(Models::TransactionsModel::TransactionIdRole);
            });
        std::printf("  %d keystrokes: mean %.2f ms, max %.2f ms per keystroke (goal < 30 ms)\n",
                    int(texts.size()), stats.meanMs, stats.maxMs);
    }
}

// Times replacing the assets of a filled model, first alone and then with two view models
// listening; the difference between the passes is what the listeners add.
void benchAssetsMerge()
{
    QRandomGenerator random(7);
    const QList<Structs::Asset> first = makeAssets(1000, 0, random);
    // Drawn later from the same generator, this list repeats the names of `first` but has other
    // quantities, ids and dates, so the merge meets changed entries under known names.
    const QList<Structs::Asset> same = makeAssets(1000, 0, random);
    // Half the names stay, half are new.
    const QList<Structs::Asset> halfNew = makeAssets(1000, 500, random);

    for (bool withViewModels : {false, true}) {
        std::printf("updateModelData, 1000 assets%s\n",
                    withViewModels ? ", assets and send view models attached" : ", model alone");
        // The third list runs from number 500 to 1499: 500 to 999 are already in the model, 1000
        // to 1499 are new, and 0 to 499 are gone.
        const std::pair<const char *, const QList<Structs::Asset> *> cases[]
            = {{"same names", &same}, {"half new", &halfNew}};
        for (const auto &merge : cases) {
            const QList<Structs::Asset> &next = *merge.second;
            QSharedPointer<Models::AssetsModel> model;
            std::unique_ptr<ViewModel::AssetsViewModel> assetsVm;
            std::unique_ptr<ViewModel::SendViewModel> sendVm;
            // A merge changes the model, so every run needs a fresh one holding `first`. The old
            // view models are released before the model they were built on is replaced.
            const auto setUp = [&] {
                sendVm.reset();
                assetsVm.reset();
                model = QSharedPointer<Models::AssetsModel>::create();
                // The model gets a list object of its own, so merging into it leaves `first`
                // intact for the next run.
                model->setModelData(QSharedPointer<QList<Structs::Asset>>::create(first));
                if (withViewModels) {
                    assetsVm = std::make_unique<ViewModel::AssetsViewModel>(nullptr, model);
                    sendVm = std::make_unique<ViewModel::SendViewModel>(nullptr, model);
                    // Reading the row counts here keeps any work done on a first read out of the
                    // timed merge.
                    assetsVm->sortedAssetsModel()->rowCount();
                    sendVm->selectedAssetsModel()->rowCount();
                }
            };
            const Stats stats = timeEach(20, setUp, [&](int) { model->updateModelData(next); });
            std::printf("  %s: mean %.2f ms, max %.2f ms\n", merge.first, stats.meanMs, stats.maxMs);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchTransactionFilter();
    benchAssetsMerge();
    return 0;
}
