// The application object: what it publishes to QML, what opening a wallet loads, and how the
// monitor's and the card fetcher's results reach the models.

#include "app/databaseinit.h"
#include "app/registerqmltypes.h"
#include "app/vlywallet.h"
#include "core/cards/nfcdatafetcher.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "electrum/electrumobserver.h"
#include "fixtures/cardapi/cardapitestserver.h"
#include "fixtures/cardapi/picturepng.h"
#include "fixtures/database/rawquery.h"
#include "fixtures/home/temporaryhome.h"
#include "fixtures/log/memorylogsink.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/assetsviewmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QSslSocket>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace vlywallet;
using namespace vlywallet::core::database;
using vlywallet::testing::CardApiTestServer;
using vlywallet::testing::TemporaryHome;
using vlywallet::testing::TestCertificate;

namespace {

// The QImage is null, so this is an asset whose picture is not there yet. Two calls with the same
// name stand for the same asset, which is how the tests update a row.
Structs::Asset assetNamed(const QString &name, qint64 seconds)
{
    return Structs::Asset(3, name, QStringLiteral("sender"), QStringLiteral("ab"),
                          QDateTime::fromSecsSinceEpoch(seconds), QImage());
}

// Goes through the JSON conversion of TransactionVerbose instead of setting fields one by one. A
// second call with the same txid and another confirmation count stands for news about the same
// transaction.
electrum::transaction_verbose::TransactionVerbose verbose(const std::string &txid, std::int64_t confirmations)
{
    // nlohmann decides from the content whether a braced list is an object or an array; the
    // array() calls fix the type for "vin", which is empty, and for "vout", which has one element.
    const nlohmann::json json = {
        {"txid", txid},
        {"confirmations", confirmations},
        {"time", 1700000000},
        {"blocktime", 1700000000},
        {"vin", nlohmann::json::array()},
        {"vout",
         nlohmann::json::array({{{"value", 1.5}, {"n", 0}, {"scriptPubKey", {{"addresses", {"dest"}}}}}})},
    };
    return json.get<electrum::transaction_verbose::TransactionVerbose>();
}

// A home folder, a working folder with config.ini, the cache, and the application object on an
// engine that loads no QML.
class World
{
public:
    // The order matters: the data folder must exist before DatabaseInit(), and config.ini must be
    // written and the current folder changed before code that reads settings from there runs. The
    // cache is ready when the constructor returns, so a test can fill it before it calls start().
    explicit World(const QString &cardApiHost = QString())
    {
        m_home.makeDataFolder();
        m_previousFolder = QDir::currentPath();
        QSettings settings(m_work.path() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Electrum/Unsecure"), QStringLiteral("http://127.0.0.1:1"));
        if (!cardApiHost.isEmpty()) {
            settings.setValue(QStringLiteral("CardApi/Host"), cardApiHost);
        }
        // The settings object is still alive during DatabaseInit(), so its destructor would write
        // the file too late for a reader there.
        settings.sync();
        QDir::setCurrent(m_work.path());
        DatabaseInit();
    }
    // The wallet goes first, while the engine it was given still exists. The old current folder is
    // restored before the members are destroyed, so the process is no longer inside m_work when
    // that folder is removed. A World that was never started has two null pointers here, which do
    // no harm.
    ~World()
    {
        delete m_wallet;
        m_engine.reset();
        QDir::setCurrent(m_previousFolder);
    }
    // Call it once for each World: a second call would destroy the engine under the first wallet
    // and overwrite the only pointer through which that wallet is deleted.
    VlyWallet &start()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_wallet = new VlyWallet(m_engine.get());
        return *m_wallet;
    }
    // Valid only after start(), as there is no engine before it.
    QQmlContext *context() { return m_engine->rootContext(); }
    QString dataFolder() const { return m_home.dataFolder(); }

private:
    TemporaryHome m_home;
    QTemporaryDir m_work;
    QString m_previousFolder;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    VlyWallet *m_wallet {nullptr};
};

} // namespace

// Slots that need an application object build their own World, so no rows, settings or cache pass
// from one to the next. Results of the monitor and the card fetcher are played by emitting their
// signals directly on the wallet's own members. The models are checked right after the emit, which
// holds only while the handlers run inside it; a queued connection would make these checks fail.
class TestVlyWallet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the other slots. The type registration and the KeyGenerator singleton
    // belong to the process, not to a World, so what is set here serves every slot.
    void initTestCase()
    {
        registerQmlTypes(); // as the program's pre-routine does
        QVERIFY(KeyGenerator::Instance().InitNew());
    }

    void publishesTheObjectsQmlUses()
    {
        World world;
        VlyWallet &wallet = world.start();
        const QStringList names
            = {QStringLiteral("vlyWallet"),          QStringLiteral("newWalletPage"),
               QStringLiteral("importFromFilePage"), QStringLiteral("importFromMnemonicPage"),
               QStringLiteral("importFromPkPage"),   QStringLiteral("exportPrivateKeyPage"),
               QStringLiteral("receivePage"),        QStringLiteral("stateMonitoring"),
               QStringLiteral("send2_page")};
        for (const QString &name : names) {
            // A name that was not published gives an invalid QVariant, which turns into a null
            // pointer and fails with that name in the message.
            QObject *object = world.context()->contextProperty(name).value<QObject *>();
            QVERIFY2(object != nullptr, qPrintable(name));
            // The wallet publishes itself as "vlyWallet"; the other objects must have it as their
            // parent.
            QCOMPARE(object->parent() == &wallet || object == &wallet, true);
        }
        QCOMPARE(world.context()->contextProperty(QStringLiteral("vlyWallet")).value<QObject *>(), &wallet);
        QCOMPARE(world.context()->contextProperty(QStringLiteral("stateMonitoring")).value<QObject *>(),
                 wallet.stateMonitoring());
        // Read by name through the meta-object, as QML does, so a getter without a matching
        // property is not enough.
        for (const char *property : {"assetsViewModel", "transactionsViewModel", "sendViewModel"}) {
            QVERIFY2(wallet.property(property).value<QObject *>() != nullptr, property);
        }
    }

    void logsTheSystemOncePerRun()
    {
        // Installed before the World, because the lines are logged while the application object is
        // being constructed.
        auto sink = testlog::installMemorySink();
        World world;
        world.start();
        const QStringList lines = sink->lines();
        QStringList system;
        for (const QString &line : lines) {
            if (line.contains(QLatin1String("[vlywallet::printSystemInfo@"))) {
                QVERIFY2(line.contains(QLatin1String(" INFO  ")), qPrintable(line));
                // Cuts off all that comes before the function tag. From "...]
                // [vlywallet::printSystemInfo@12] [system] kernel type: x" this leaves
                // "vlywallet::printSystemInfo@12] [system] kernel type: x", and the loop at the
                // end then cuts after the first "] ", which leaves "[system] kernel type: x".
                system << line.mid(line.indexOf(QLatin1String("] ["), 0) + 3);
            }
        }
        // One message with line breaks inside, so it is a single entry in the sink and counts as
        // one line below.
        const QString ssl = QStringLiteral("Support SSL:  %1\nLib Version Number: %2\nLib Version String: %3"
                                           "\nLib Build Version Number: %4\nLib Build Version String: %5")
                                .arg(QSslSocket::supportsSsl() ? 1 : 0)
                                .arg(QSslSocket::sslLibraryVersionNumber())
                                .arg(QSslSocket::sslLibraryVersionString())
                                .arg(QSslSocket::sslLibraryBuildVersionNumber())
                                .arg(QSslSocket::sslLibraryBuildVersionString());
        // Labels and values exactly, blanks included.
        const QStringList expected = {
            QStringLiteral("[system] build abi:                ") + QSysInfo::buildAbi(),
            QStringLiteral("[system] build cpu architecture:   ") + QSysInfo::buildCpuArchitecture(),
            QStringLiteral("[system] current cpu architecture: ") + QSysInfo::currentCpuArchitecture(),
            QStringLiteral("[system] kernel type:              ") + QSysInfo::kernelType(),
            QStringLiteral("[system] kernel version:           ") + QSysInfo::kernelVersion(),
            QStringLiteral("[system] pretty product name:     ") + QSysInfo::prettyProductName(),
            QStringLiteral("[system] product type:             ") + QSysInfo::productType(),
            QStringLiteral("[system] product version:          ") + QSysInfo::productVersion(),
            ssl,
        };
        // Checks "once" as well as "all": a repeated block would give 18 entries instead of 9. It
        // also keeps the index in the loop below within range.
        QCOMPARE(system.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            // The message follows the "[function@line] " tag and ends the line.
            const QString &line = system.at(i);
            QCOMPARE(line.mid(line.indexOf(QLatin1String("] ")) + 2), expected.at(i) + QLatin1Char('\n'));
        }
    }

    void openingAWalletLoadsTheCacheAndAsksOnlyForMissingPictures()
    {
        CardApiTestServer cards;
        QVERIFY(cards.Listen());
        TestCertificate::Shared().TrustInThisProcess();
        // The trust in the test certificate is set up before the application object exists, so it
        // is in place for any connection that object opens to the card server.
        World world(cards.HostAndPort());

        QList<Structs::Asset> cached;
        for (int i = 0; i < 10; ++i) {
            cached << assetNamed(QStringLiteral("CARD%1").arg(i), 1600000000 + i);
        }
        QVERIFY(VlyWalletDatabase::UpdateAssets(cached));
        // Seven of the ten assets get a picture in the cache; CARD2, CARD5 and CARD7 stay without
        // one.
        for (int i = 0; i < 10; ++i) {
            if (i != 2 && i != 5 && i != 7) {
                QVERIFY(VlyWalletDatabase::UpdateAssetImage(
                    cached.at(i).name, vlywallet::testing::SolidPng(QSize(8, 12), Qt::red)));
            }
        }
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(verbose(std::string(64, 'a'), 3), 100));

        VlyWallet &wallet = world.start();
        // Starting alone loads nothing; the rows come from the cache when the main menu opens.
        QCOMPARE(wallet.assetsModel()->rowCount(), 0);
        wallet.onOpenMainMenu();
        QCOMPARE(wallet.assetsModel()->rowCount(), 10);
        QCOMPARE(wallet.transactionsModel()->rowCount(), 1);
        // The rows keep no decoded pictures (the screens read them from the cache).
        const int imageRole = wallet.assetsModel()->roleNames().key("image");
        for (int row = 0; row < 10; ++row) {
            QVERIFY(wallet.assetsModel()->index(row).data(imageRole).value<QImage>().isNull());
        }

        // The fetcher sends its requests (and logs each) inside the handler: what it sent is known
        // when the emit returns, without waiting to see whether more arrive.
        auto sink = testlog::installMemorySink();
        // The assets in this signal all have null images, also the seven whose pictures are
        // cached. Only a look into the cache can therefore narrow the requests down to three.
        Q_EMIT wallet.stateMonitoring()->assetsChanged(cached);
        QStringList sent;
        for (const QString &line : sink->lines()) {
            // The asset name is what follows the last slash: a line ending in "/byAsset/CARD2" and
            // a line break gives "CARD2".
            if (line.contains(QLatin1String("Sent to ")))
                sent << line.mid(line.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
        }
        QCOMPARE(sent, (QStringList {"CARD2", "CARD5", "CARD7"}));
        // The requests travel through the event loop, so their arrival has to be waited for,
        // unlike the log lines above. The total of three together with the single counts below
        // excludes repeated and additional requests.
        QTRY_COMPARE_WITH_TIMEOUT(cards.RequestedPaths().size(), 3, 30000);
        QCOMPARE(cards.RequestCount(QStringLiteral("/api/theplayers/byAsset/CARD2")), 1);
        QCOMPARE(cards.RequestCount(QStringLiteral("/api/theplayers/byAsset/CARD5")), 1);
        QCOMPARE(cards.RequestCount(QStringLiteral("/api/theplayers/byAsset/CARD7")), 1);
    }

    void cardPictureUpdatesReplaceTheRowOrComeFirst()
    {
        World world;
        VlyWallet &wallet = world.start();
        Models::AssetsModel *model = wallet.assetsModel();
        wallet.assetsModel()->updateModelData({assetNamed(QStringLiteral("A"), 1),
                                               assetNamed(QStringLiteral("B"), 2),
                                               assetNamed(QStringLiteral("C"), 3)});
        QCOMPARE(model->rowCount(), 3);
        const auto roles = model->roleNames();
        const int nameRole = roles.key("name");
        const int valueRole = roles.key("value");
        const auto names = [model, nameRole] {
            QStringList shown;
            for (int row = 0; row < model->rowCount(); ++row)
                shown << model->index(row).data(nameRole).toString();
            return shown;
        };
        // The order is taken from the model and not assumed, so the test does not depend on how
        // updateModelData() sorts; it only needs B in the middle, which is checked next.
        const QStringList before = names();
        const int rowOfB = before.indexOf(QStringLiteral("B"));
        // B is neither first nor last, so replacing it in place, moving it first and moving it
        // last all differ.
        QVERIFY(rowOfB > 0 && rowOfB < model->rowCount() - 1);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        Structs::Asset pictured = assetNamed(QStringLiteral("B"), 2);
        // A changed quantity makes the new B differ from the old one, so the row can be seen to
        // hold the new data.
        pictured.qty = 99;
        Q_EMIT wallet.nfcDataFetcher()->AssetInfoAndImageUpdated(pictured, api_responces::AssetInfo());
        QCOMPARE(names(), before);
        QCOMPARE(model->index(rowOfB).data(valueRole).toLongLong(), 99);
        // One dataChanged for the row of B means replacement in place. Removing and inserting the
        // row could give the same list of names, but would not give this signal.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), rowOfB);

        // No row has this name, so the asset is put in front and the others keep their order.
        Q_EMIT wallet.nfcDataFetcher()->AssetInfoAndImageUpdated(assetNamed(QStringLiteral("NEW"), 3),
                                                                 api_responces::AssetInfo());
        QCOMPARE(names(), QStringList {QStringLiteral("NEW")} + before);
    }

    void newTransactionsReplaceTheirRowOrComeFirst()
    {
        World world;
        VlyWallet &wallet = world.start();
        Models::TransactionsModel *model = wallet.transactionsModel();
        const int idRole = model->roleNames().key("transactionId");
        const int statusRole = model->roleNames().key("status");
        // A transaction id has 64 hexadecimal digits; a repeated digit keeps the two easy to tell
        // apart.
        const std::string first(64, '1');
        const std::string second(64, '2');
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(first, 0));
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(second, 0));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0).data(idRole).toString(), QString::fromStdString(second));
        // The same id again, now with 6 confirmations: the row count stays 2 and the transaction
        // stays at row 1, behind the later one, while its status becomes Confirmed.
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(first, 6));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1).data(idRole).toString(), QString::fromStdString(first));
        QCOMPARE(model->index(1).data(statusRole).value<Data::Transaction::Status>(),
                 Data::Transaction::Status::Confirmed);
    }

    void transactionsTheMonitorRemovedLeaveTheList()
    {
        World world;
        VlyWallet &wallet = world.start();
        Models::TransactionsModel *model = wallet.transactionsModel();
        const int idRole = model->roleNames().key("transactionId");
        const std::string kept(64, '1');
        const std::string gone(64, '2');
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(kept, 3));
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(gone, 3));
        QCOMPARE(model->rowCount(), 2);
        // The removed transaction is the newer one at row 0, so the kept one has to move up from
        // row 1 to row 0.
        Q_EMIT wallet.stateMonitoring()->transactionsRemoved({QString::fromStdString(gone)});
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0).data(idRole).toString(), QString::fromStdString(kept));
    }

    void reinitDatabaseEmptiesTheCache()
    {
        World world;
        VlyWallet &wallet = world.start();
        const QString file = world.dataFolder() + QStringLiteral("/vlywallet.db");
        QVERIFY(QFile::exists(file));
        QVERIFY(VlyWalletDatabase::UpdateAssets({assetNamed(QStringLiteral("OLD"), 1)}));
        electrum::btc_utxo::BtcUtxoElement utxo;
        utxo.tx_hash = std::string(64, 'c');
        utxo.value = 5000;
        QVERIFY(VlyWalletDatabase::UpdateUtxos({utxo}));
        electrum::btc_transaction_history::BtcTransactionHistoryElement entry;
        // The compact and the verbose entry below use the same hash and height, so they describe
        // one transaction in two tables.
        entry.tx_hash = std::string(64, 'a');
        entry.height = 100;
        QVERIFY(VlyWalletDatabase::UpdateCompactHistory({entry}));
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(verbose(std::string(64, 'a'), 3), 100));
        // Nothing writes this one; a file from elsewhere might hold rows in it all the same.
        bool inserted = false;
        testdb::rawQuery(file, QStringLiteral("INSERT INTO address_history (address) VALUES ('fOld')"),
                         &inserted);
        QVERIFY(inserted);
        const QStringList tables {"address_history", "transactions", "assets", "transactions_history",
                                  "utxo"};
        // Each table must hold exactly one row first; otherwise a table that was never filled
        // would pass the check after the reinit.
        for (const QString &table : tables)
            QVERIFY2(testdb::rowCount(file, table) == 1, qPrintable(table));

        wallet.reinitDatabase();

        QVERIFY(QFile::exists(file));
        for (const QString &table : tables)
            QVERIFY2(testdb::rowCount(file, table) == 0, qPrintable(table));
    }

    // Whatever still runs while a member goes finds the members it uses: the card fetcher and the
    // view models go before the models they feed from, the state monitor before the Electrum client.
    void membersAreDestroyedInTheirOrder()
    {
        // Declared outside the block, because the handlers write to it by reference while the
        // World is being destroyed at the end of that block.
        QStringList destroyed;
        {
            World world;
            VlyWallet &wallet = world.start();
            // A QVERIFY2 inside a lambda leaves only the lambda: a null object marks the test as
            // failed, but the remaining objects are still watched.
            const auto watch = [&destroyed](QObject *object, const QString &member) {
                QVERIFY2(object, qPrintable(member));
                // QObject emits destroyed from its base destructor, before it deletes its
                // children. Members of the wallet therefore report before the wallet itself, while
                // an object left to be deleted as its child would report after it.
                QObject::connect(object, &QObject::destroyed, [&destroyed, member] { destroyed << member; });
            };
            const auto published = [&world](const char *name) {
                return world.context()->contextProperty(QLatin1String(name)).value<QObject *>();
            };
            watch(&wallet, QStringLiteral("application object"));
            watch(wallet.electrumObserver(), QStringLiteral("Electrum client"));
            watch(wallet.stateMonitoring(), QStringLiteral("state monitor"));
            watch(published("newWalletPage"), QStringLiteral("new-wallet page"));
            watch(published("importFromFilePage"), QStringLiteral("import-from-key-file page"));
            watch(published("importFromMnemonicPage"), QStringLiteral("import-from-recovery-phrase page"));
            watch(published("importFromPkPage"), QStringLiteral("import-from-private-key page"));
            watch(published("receivePage"), QStringLiteral("receive page"));
            watch(published("exportPrivateKeyPage"), QStringLiteral("export page"));
            watch(published("send2_page"), QStringLiteral("send page"));
            watch(wallet.assetsModel(), QStringLiteral("assets model"));
            watch(wallet.transactionsModel(), QStringLiteral("transactions model"));
            watch(wallet.assetsViewModel(), QStringLiteral("assets view model"));
            watch(wallet.transactionsViewModel(), QStringLiteral("transactions view model"));
            watch(wallet.sendViewModel(), QStringLiteral("send view model"));
            watch(wallet.nfcDataFetcher(), QStringLiteral("card fetcher"));
        }
        // Except for the application object, this is the watch order above read backwards. C++
        // destroys members in the reverse order of their declaration, so moving a member in the
        // application class can change this list.
        const QStringList expected = {
            QStringLiteral("card fetcher"),
            QStringLiteral("send view model"),
            QStringLiteral("transactions view model"),
            QStringLiteral("assets view model"),
            QStringLiteral("transactions model"),
            QStringLiteral("assets model"),
            QStringLiteral("send page"),
            QStringLiteral("export page"),
            QStringLiteral("receive page"),
            QStringLiteral("import-from-private-key page"),
            QStringLiteral("import-from-recovery-phrase page"),
            QStringLiteral("import-from-key-file page"),
            QStringLiteral("new-wallet page"),
            QStringLiteral("state monitor"),
            QStringLiteral("Electrum client"),
            QStringLiteral("application object"),
        };
        QCOMPARE(destroyed, expected);
    }

    // Queued signals find an argument's type by the name the signal spells it with; these names
    // differ from the types' own, so only the registration makes them known.
    void signalArgumentTypesAreKnownByTheirNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("type");
        using electrum::transaction_verbose::TransactionVerbose;
        // The name serves both as the label of the data row and as the value to look up.
        const auto row = [](const char *name, int type) { QTest::newRow(name) << QByteArray(name) << type; };
        row("TransactionVerbose", qMetaTypeId<TransactionVerbose>());
        row("vlywallet::TransactionVerbose", qMetaTypeId<TransactionVerbose>());
        row("Assets", qMetaTypeId<std::vector<electrum::transaction_verbose::Asset>>());
        row("QList<Structs::Asset>", qMetaTypeId<QList<Structs::Asset>>());
        row("QList<Data::Transaction>", qMetaTypeId<QList<Data::Transaction>>());
        row("uint64_t", qMetaTypeId<uint64_t>());
    }

    void signalArgumentTypesAreKnownByTheirNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, type);
        // type() gives QMetaType::UnknownType, which is 0, for a name that nobody registered. A
        // queued connection with such an argument would not be made and would only leave a
        // warning.
        QCOMPARE(QMetaType::type(name.constData()), type);
    }

    // What the QML screens use of the module, read by QML itself.
    void qmlKnowsTheModelsModule()
    {
        // No World is needed: the QML registration done in initTestCase() holds for every engine
        // in the process.
        QQmlEngine engine;
        QQmlComponent statuses(&engine);
        // The source is given inline; the URL only serves as its base address and in error
        // messages.
        statuses.setData("import QtQml 2.15\nimport VlyWallet.Models 1.0\n"
                         "QtObject { property var values: [Transaction.Confirmed, Transaction.Pending, "
                         "Transaction.Denied] }",
                         QUrl(QStringLiteral("qrc:/test/statuses.qml")));
        std::unique_ptr<QObject> object(statuses.create());
        QVERIFY2(object, qPrintable(statuses.errorString()));
        // The enum values reach QML as the integers 0, 1 and 2, in the order Confirmed, Pending,
        // Denied. Renumbering the C++ enum would break this check.
        QCOMPARE(object->property("values").toList(), (QVariantList {0, 1, 2}));

        // Both types are there for their names and enums only. An attempt to create one must
        // already fail when the component is compiled, so create() is not called.
        for (const QString &type : {QStringLiteral("Transaction"), QStringLiteral("Asset")}) {
            QQmlComponent created(&engine);
            created.setData(("import QtQml 2.15\nimport VlyWallet.Models 1.0\n" + type + " {}").toUtf8(),
                            QUrl(QStringLiteral("qrc:/test/create.qml")));
            QVERIFY(created.isError());
            QVERIFY2(created.errorString().contains(type + QStringLiteral(" is uncreatable")),
                     qPrintable(created.errorString()));
        }
    }
};

// Unlike the startup test, this one has QML engines and images in its own process, so it needs a
// GUI application object.
QTEST_MAIN(TestVlyWallet)
#include "tst_vlywallet.moc"
