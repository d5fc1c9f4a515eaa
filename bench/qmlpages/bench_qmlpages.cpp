// Times the transactions and assets pages of the real interface with 10,000 transactions and
// 1,000 assets (pictures in the cache): the push of each page until its list's first frame has
// been drawn, and each typed search letter until the list has been drawn again; then the
// resident memory. Run by hand, offscreen: QT_QPA_PLATFORM=offscreen ./bench_qmlpages

#include "app/vlywallet.h"
#include "benchsupport.h"
#include "core/database/vlywalletdatabase.h"
#include "core/monitoring/statemonitoring.h"
#include "core/records/asset.h"
#include "core/records/transaction.h"
#include "fixtures/cardapi/picturepng.h"
#include "fixtures/electrum/eventloopwait.h"
#include "fixtures/qml/walletui.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/signalviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vlywallet;
using vlywallet::test::WalletUi;
using ApplicationState = ViewModel::ApplicationViewModel::ApplicationState;

namespace {

constexpr int kTransactions = 10000;
constexpr int kAssets = 1000;
// Must be at least 1, since the largest and smallest times are read from the lists without a check
// for empty ones. With an odd number the median is a time that has as many below it as above.
constexpr int kRounds = 7;

QSharedPointer<QList<Data::Transaction>> makeTransactions(QRandomGenerator &random)
{
    auto rows = QSharedPointer<QList<Data::Transaction>>::create();
    rows->reserve(kTransactions);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < kTransactions; ++i) {
        Data::Transaction row;
        // Cycles through the status values 0, 1 and 2, which gives 3334 rows of the first and 3333
        // of each other.
        row.status = static_cast<Data::Transaction::Status>(i % 3);
        row.amount = random.bounded(1000.0);
        row.transactionId = bench::RandomHex(random, 64);
        row.from = bench::RandomHex(random, 38);
        row.to = bench::RandomHex(random, 38);
        // Within the default period, so every row is listed.
        row.datetime = now.addSecs(-random.bounded(80 * 86400));
        rows->append(row);
    }
    return rows;
}

/// Stores the assets with their pictures in the cache, where the application reads them when a
/// wallet opens.
void storeAssets(QRandomGenerator &random)
{
    auto assets = QSharedPointer<QList<Structs::Asset>>::create();
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < kAssets; ++i) {
        // The names run from CARD000000 to CARD000999 without a duplicate, which the pictures
        // below rely on as their key. The dates lie ten minutes apart, going back, and the picture
        // is left empty here.
        assets->append(Structs::Asset(
            1 + random.bounded(20), QStringLiteral("CARD%1").arg(i, 6, 10, QLatin1Char('0')),
            bench::RandomHex(random, 38), bench::RandomHex(random, 64), now.addSecs(-i * 600), QImage()));
    }
    core::database::VlyWalletDatabase::UpdateAssets(*assets);
    std::vector<QByteArray> pictures;
    // Eight pictures are made once and shared out in turn, so each serves 125 of the 1,000 assets;
    // asset 9, for example, gets picture 1.
    for (int i = 0; i < 8; ++i)
        // About the size of a card picture.
        pictures.push_back(testing::SolidPng(QSize(352, 546), QColor::fromRgb(random.generate())));
    for (int i = 0; i < assets->size(); ++i)
        core::database::VlyWalletDatabase::UpdateAssetImage(assets->at(i).name,
                                                            pictures[size_t(i) % pictures.size()]);
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root == nullptr)
        return nullptr;
    // Searches depth first and takes the first visible match. An item inside a hidden page counts
    // as invisible too, so a page that is no longer shown does not match.
    if (root->objectName() == name && root->isVisible())
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *firstDelegate(QQuickItem *list)
{
    QQuickItem *item = nullptr;
    // Called by name, so no private Qt Quick header is needed for the list's type. The result
    // stays null when there is no list or when the delegate of row 0 has not been created yet.
    if (list != nullptr)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, 0));
    return item;
}

/// Counts the frames the window has drawn.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QQuickWindow *window)
    {
        // The direct connection counts the frame during the signal itself and not through the
        // event queue.
        connect(
            window, &QQuickWindow::frameSwapped, this, [this] { ++frames; }, Qt::DirectConnection);
    }
    int frames {0};
};

double median(std::vector<double> values)
{
    // Sorts its own copy, so the caller's list keeps its order. With an even count it takes the
    // upper of the two middle values: for 14 letters that is index 7, the eighth smallest.
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// Milliseconds from the push of `page` until a frame showing the first row of `listName` has
/// been drawn.
double timePush(WalletUi &ui, ViewModel::SignalViewModel &navigation, FrameCounter &counter,
                const QString &page, const QString &listName)
{
    QElapsedTimer timer;
    timer.start();
    // The timer is already running, so work done directly in the slots of this signal is part of
    // the result.
    Q_EMIT navigation.pushToStack(page);
    QQuickItem *list = nullptr;
    testing::SpinUntil(
        [&] {
            // Looked up anew at each check, because the page and its list come into being while
            // this waits. Rows in the model are not enough: the first delegate must exist before a
            // frame can show it.
            list = findItem(ui.window()->contentItem(), listName);
            return list != nullptr && list->property("count").toInt() > 0 && firstDelegate(list) != nullptr;
        },
        10000);
    // Taken after the first row exists, so the frame waited for is a later one. If the list does
    // not appear, the wait ends after 10 s and the result is a time above 10,000 ms rather than an
    // error.
    const int seen = counter.frames;
    testing::SpinUntil([&] { return counter.frames > seen; }, 10000);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // A fixed seed, so that each run has the same amounts, ids and pictures and the times can be
    // compared.
    QRandomGenerator random(12);
    // Read before the interface is built, as the baseline for the memory figures at the end.
    const qint64 startRss = bench::ProcStatusKb("VmRSS");

    WalletUi ui;
    if (!ui.waitForState(ApplicationState::ApplicationStateWelcome)) {
        std::fprintf(stderr, "bench_qmlpages: no welcome view\n");
        return 1;
    }
    // The bench moves through the interface by emitting this object's signals, where a user would
    // tap.
    ViewModel::SignalViewModel navigation;
    Q_EMIT navigation.proceedToMainState();
    if (!ui.waitForState(ApplicationState::ApplicationStateMain)
        || ui.waitFor(QStringLiteral("walletMenuPage")) == nullptr) {
        std::fprintf(stderr, "bench_qmlpages: no main view\n");
        return 1;
    }

    // Taken between the main view and the filling, so that the cost of the models can be told from
    // that of the interface.
    const qint64 interfaceRss = bench::ProcStatusKb("VmRSS");
    QElapsedTimer filling;
    filling.start();
    storeAssets(random);
    // The assets come in as when a wallet opens: read from the cache by the application object.
    ui.wallet().onOpenMainMenu();
    // The transactions go straight into the model without passing through the database, unlike the
    // assets.
    ui.wallet().transactionsModel()->setModelData(makeTransactions(random));
    const qint64 modelsRss = bench::ProcStatusKb("VmRSS");
    // The counts come from the models and not from the constants, so the line shows whether all
    // rows have arrived.
    std::printf("models: %d transactions, %d assets (pictures stored and loaded in %lld ms)\n",
                ui.wallet().transactionsModel()->rowCount(), ui.wallet().assetsModel()->rowCount(),
                static_cast<long long>(filling.elapsed()));
    ui.settle();

    // One assets announcement of the state monitor for the 1,000 pictured cards, as it arrives
    // after every assets pass: the main thread's share of it.
    std::vector<double> announcements;
    {
        // Read once, outside the timed part, and without the pictures, so the rounds measure the
        // handling of the list and not the database.
        auto stored = QSharedPointer<QList<Structs::Asset>>::create();
        core::database::VlyWalletDatabase::GetAllAssets(
            stored, core::database::VlyWalletDatabase::AssetPictures::Skip);
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            // The time covers the slots that run within the emit. What they put off to the event
            // loop is handled by settle(), after the time has been taken.
            Q_EMIT ui.wallet().stateMonitoring()->assetsChanged(*stored);
            announcements.push_back(double(timer.nsecsElapsed()) / 1e6);
            ui.settle();
        }
    }

    FrameCounter counter(ui.window());
    std::vector<double> transactionsPush;
    std::vector<double> assetsPush;
    // The page is taken off and the interface settles before the next push. If the list of an
    // earlier round were still visible, timePush() would find it and stop too early.
    for (int round = 0; round < kRounds; ++round) {
        transactionsPush.push_back(timePush(ui, navigation, counter,
                                            QStringLiteral("qrc:/qml/Pages/TransactionsPage.qml"),
                                            QStringLiteral("transactionsList")));
        ui.settle();
        Q_EMIT navigation.popFromStack();
        ui.settle();
        assetsPush.push_back(timePush(ui, navigation, counter,
                                      QStringLiteral("qrc:/qml/Pages/AssetsPage.qml"),
                                      QStringLiteral("assetsList")));
        ui.settle();
        Q_EMIT navigation.popFromStack();
        ui.settle();
    }

    // Letters typed into the search field, each until the narrowed list has been drawn.
    Q_EMIT navigation.pushToStack(QStringLiteral("qrc:/qml/Pages/TransactionsPage.qml"));
    ui.settle();
    // Looked up after the page has settled, since findItem() returns visible items alone. The list
    // pointer is used for all letters, so the page has to stay open until the loop is done.
    QQuickItem *searchButton = findItem(ui.window()->contentItem(), QStringLiteral("searchButton"));
    QQuickItem *list = findItem(ui.window()->contentItem(), QStringLiteral("transactionsList"));
    ui.click(searchButton);
    ui.settle();
    std::vector<double> letters;
    // The filter: from the new text reaching the view model until the proxy has re-filtered.
    std::vector<double> filtering;
    // Nanoseconds on the shared clock, set by the two connections below; -1 means the signal has
    // not come for this letter.
    qint64 filterStart = -1;
    qint64 filterEnd = -1;
    QElapsedTimer clock;
    clock.start();
    auto *transactions = ui.wallet().transactionsViewModel();
    QObject::connect(transactions, &ViewModel::TransactionsViewModel::filterTextChanged,
                     [&] { filterStart = clock.nsecsElapsed(); });
    // The proxy's layoutChanged marks the end of the filtering. If it comes more than once for a
    // letter, the last one before the stamps are read counts.
    QObject::connect(transactions->sortedTransactionsModel(), &QAbstractItemModel::layoutChanged,
                     [&] { filterEnd = clock.nsecsElapsed(); });
    std::vector<int> shown;
    // The words consist of hex digits, as do the random ids and addresses, so they can match rows.
    // Together they are 14 letters.
    for (const char *word : {"3fa9", "c07e", "b1d2", "e5"}) {
        for (const char *letter = word; *letter != '\0'; ++letter) {
            // Read before the key press, so a frame drawn while the key is being handled counts as
            // well.
            const int seen = counter.frames;
            QElapsedTimer timer;
            timer.start();
            // Both are cleared for each letter, so a letter that filters nothing gives 0 and not
            // the time of the one before.
            filterStart = filterEnd = -1;
            QTest::keyClick(ui.window(), *letter);
            // The stamps are read as soon as keyClick() returns, so the filter has to run within
            // the key event and not later from a timer.
            filtering.push_back(double(filterEnd - filterStart) / 1e6);
            testing::SpinUntil([&] { return counter.frames > seen; }, 10000);
            letters.push_back(double(timer.nsecsElapsed()) / 1e6);
            shown.push_back(list->property("count").toInt());
        }
        // One backspace per letter empties the field again, so the next word starts from the full
        // list. These key presses are not timed.
        for (const char *letter = word; *letter != '\0'; ++letter)
            QTest::keyClick(ui.window(), Qt::Key_Backspace);
        ui.settle();
    }

    const qint64 rss = bench::ProcStatusKb("VmRSS");
    const qint64 peak = bench::ProcStatusKb("VmHWM");
    std::printf("assets announcement, %d pictured cards, %d rounds: median %.1f ms, max %.1f\n", kAssets,
                kRounds, median(announcements),
                *std::max_element(announcements.begin(), announcements.end()));
    std::printf("transactions page push, %d rounds: median %.1f ms, min %.1f, max %.1f\n", kRounds,
                median(transactionsPush), *std::min_element(transactionsPush.begin(), transactionsPush.end()),
                *std::max_element(transactionsPush.begin(), transactionsPush.end()));
    std::printf("assets page push, %d rounds: median %.1f ms, min %.1f, max %.1f\n", kRounds,
                median(assetsPush), *std::min_element(assetsPush.begin(), assetsPush.end()),
                *std::max_element(assetsPush.begin(), assetsPush.end()));
    std::printf("search letter, %zu letters: median %.1f ms, max %.1f (rows after each: ", letters.size(),
                median(letters), *std::max_element(letters.begin(), letters.end()));
    // The count after each letter shows how far the list was narrowed, which helps to explain the
    // time of that letter.
    for (int count : shown)
        std::printf("%d ", count);
    std::printf(")\n");
    std::printf("  of which the view model's filter: median %.1f ms\n", median(filtering));
    // The figures are in kB, so dividing by 1024 gives MB: 262,144 kB is printed as 256.0.
    std::printf(
        "resident memory: %.1f MB now, %.1f MB peak; %.1f MB before the interface, %.1f MB with the main "
        "view, %.1f MB with the models filled\n",
        rss / 1024.0, peak / 1024.0, startRss / 1024.0, interfaceRss / 1024.0, modelsRss / 1024.0);
    // A QML warning makes the run fail, but after the figures have been printed, so they are not
    // lost.
    const QStringList warnings = ui.qmlWarnings();
    for (const QString &warning : warnings)
        std::fprintf(stderr, "bench_qmlpages: QML warning: %s\n", qPrintable(warning));
    return warnings.isEmpty() ? 0 : 1;
}
