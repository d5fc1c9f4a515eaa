// The application object: what it publishes to QML, what opening a wallet loads, and how the
// monitor's and the card fetcher's results reach the models.

#include "app/databaseinit.h"
#include "app/registerqmltypes.h"
#include "app/vlywallet.h"
#include "core/cards/nfcdatafetcher.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "fixtures/cardapi/cardapitestserver.h"
#include "fixtures/cardapi/picturepng.h"
#include "fixtures/log/memorylogsink.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/assetsviewmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace vlywallet;
using namespace vlywallet::core::database;
using vlywallet::testing::CardApiTestServer;
using vlywallet::testing::TestCertificate;

namespace {

Structs::Asset assetNamed(const QString &name, qint64 seconds)
{
    return Structs::Asset(3, name, QStringLiteral("sender"), QStringLiteral("ab"),
                          QDateTime::fromSecsSinceEpoch(seconds), QImage());
}

electrum::transaction_verbose::TransactionVerbose verbose(const std::string &txid, std::int64_t confirmations)
{
    const nlohmann::json json = {
        {"txid", txid},
        {"confirmations", confirmations},
        {"time", 1700000000},
        {"blocktime", 1700000000},
        {"vin", nlohmann::json::array()},
        {"vout", nlohmann::json::array({{{"value", 1.5}, {"n", 0}, {"scriptPubKey", {{"addresses", {"dest"}}}}}})},
    };
    return json.get<electrum::transaction_verbose::TransactionVerbose>();
}

// A home folder, a working folder with config.ini, the cache, and the application object on an
// engine that loads no QML.
class World
{
public:
    explicit World(const QString &cardApiHost = QString())
    {
        m_previousHome = qgetenv("HOME");
        qputenv("HOME", m_home.path().toLocal8Bit());
        QDir().mkpath(dataFolder());
        m_previousFolder = QDir::currentPath();
        QSettings settings(m_work.path() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Electrum/Unsecure"), QStringLiteral("http://127.0.0.1:1"));
        if (!cardApiHost.isEmpty()) {
            settings.setValue(QStringLiteral("CardApi/Host"), cardApiHost);
        }
        settings.sync();
        QDir::setCurrent(m_work.path());
        DatabaseInit();
    }
    ~World()
    {
        delete m_wallet;
        m_engine.reset();
        QDir::setCurrent(m_previousFolder);
        qputenv("HOME", m_previousHome);
    }
    VlyWallet &start()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_wallet = new VlyWallet(m_engine.get());
        return *m_wallet;
    }
    QQmlContext *context() { return m_engine->rootContext(); }
    QString dataFolder() const { return m_home.path() + QStringLiteral("/.vlywallet"); }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_work;
    QByteArray m_previousHome;
    QString m_previousFolder;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    VlyWallet *m_wallet{nullptr};
};

} // namespace

class TestVlyWallet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerQmlTypes(); // as the program's pre-routine does
        QVERIFY(KeyGenerator::Instance().InitNew());
    }

    void publishesTheObjectsQmlUses()
    {
        World world;
        VlyWallet &wallet = world.start();
        const QStringList names = {
            QStringLiteral("vlyWallet"), QStringLiteral("newWalletPage"), QStringLiteral("importFromFilePage"),
            QStringLiteral("importFromMnemonicPage"), QStringLiteral("importFromPkPage"),
            QStringLiteral("exportPrivateKeyPage"), QStringLiteral("receivePage"),
            QStringLiteral("stateMonitoring"), QStringLiteral("send2_page")};
        for (const QString &name : names) {
            QObject *object = world.context()->contextProperty(name).value<QObject *>();
            QVERIFY2(object != nullptr, qPrintable(name));
            QCOMPARE(object->parent() == &wallet || object == &wallet, true);
        }
        QCOMPARE(world.context()->contextProperty(QStringLiteral("vlyWallet")).value<QObject *>(), &wallet);
        QCOMPARE(world.context()->contextProperty(QStringLiteral("stateMonitoring")).value<QObject *>(),
                 wallet.stateMonitoring());
        for (const char *property : {"assetsViewModel", "transactionsViewModel", "sendViewModel"}) {
            QVERIFY2(wallet.property(property).value<QObject *>() != nullptr, property);
        }
    }

    void logsTheSystemOncePerRun()
    {
        auto sink = testlog::installMemorySink();
        World world;
        world.start();
        const QStringList lines = sink->lines();
        QStringList system;
        for (const QString &line : lines) {
            if (line.contains(QLatin1String("[vlywallet::printSystemInfo@"))) {
                QVERIFY2(line.contains(QLatin1String(" INFO  ")), qPrintable(line));
                system << line.mid(line.indexOf(QLatin1String("] ["), 0) + 3);
            }
        }
        const QStringList labels = {
            QStringLiteral("[system] build abi:                "),
            QStringLiteral("[system] build cpu architecture:   "),
            QStringLiteral("[system] current cpu architecture: "),
            QStringLiteral("[system] kernel type:              "),
            QStringLiteral("[system] kernel version:           "),
            QStringLiteral("[system] pretty product name:     "),
            QStringLiteral("[system] product type:             "),
            QStringLiteral("[system] product version:          "),
            QStringLiteral("Support SSL:  "),
        };
        QCOMPARE(system.size(), labels.size());
        for (int i = 0; i < labels.size(); ++i) {
            QVERIFY2(system.at(i).contains(QLatin1String("] ") + labels.at(i)), qPrintable(system.at(i)));
        }
        QVERIFY(system.last().contains(QLatin1String("\nLib Build Version String: ")));
    }

    void openingAWalletLoadsTheCacheAndAsksOnlyForMissingPictures()
    {
        CardApiTestServer cards;
        QVERIFY(cards.Listen());
        TestCertificate::Shared().TrustInThisProcess();
        World world(cards.HostAndPort());

        QList<Structs::Asset> cached;
        for (int i = 0; i < 10; ++i) {
            cached << assetNamed(QStringLiteral("CARD%1").arg(i), 1600000000 + i);
        }
        QVERIFY(VlyWalletDatabase::UpdateAssets(cached));
        for (int i = 0; i < 10; ++i) {
            if (i != 2 && i != 5 && i != 7) {
                QVERIFY(VlyWalletDatabase::UpdateAssetImage(cached.at(i).name, vlywallet::testing::SolidPng(QSize(8, 12), Qt::red)));
            }
        }
        QVERIFY(VlyWalletDatabase::UpdateVerboseHistory(verbose(std::string(64, 'a'), 3), 100));

        VlyWallet &wallet = world.start();
        QCOMPARE(wallet.assetsModel()->rowCount(), 0);
        wallet.onOpenMainMenu();
        QCOMPARE(wallet.assetsModel()->rowCount(), 10);
        QCOMPARE(wallet.transactionsModel()->rowCount(), 1);
        // The rows keep no decoded pictures (the screens read them from the cache).
        const int imageRole = wallet.assetsModel()->roleNames().key("image");
        for (int row = 0; row < 10; ++row) {
            QVERIFY(wallet.assetsModel()->index(row).data(imageRole).value<QImage>().isNull());
        }

        Q_EMIT wallet.stateMonitoring()->assetsChanged(cached);
        QTRY_COMPARE_WITH_TIMEOUT(cards.RequestedPaths().size(), 3, 10000);
        QTest::qWait(300);
        QCOMPARE(cards.RequestCount(QStringLiteral("/api/theplayers/byAsset/CARD2")), 1);
        QCOMPARE(cards.RequestCount(QStringLiteral("/api/theplayers/byAsset/CARD5")), 1);
        QCOMPARE(cards.RequestCount(QStringLiteral("/api/theplayers/byAsset/CARD7")), 1);
        QCOMPARE(cards.RequestedPaths().size(), 3);
    }

    void cardPictureUpdatesReplaceTheRowOrComeFirst()
    {
        World world;
        VlyWallet &wallet = world.start();
        Models::AssetsModel *model = wallet.assetsModel();
        wallet.assetsModel()->updateModelData({assetNamed(QStringLiteral("A"), 1), assetNamed(QStringLiteral("B"), 2)});
        const int rows = model->rowCount();
        QCOMPARE(rows, 2);
        Structs::Asset pictured = assetNamed(QStringLiteral("B"), 2);
        pictured.qty = 99;
        Q_EMIT wallet.nfcDataFetcher()->AssetInfoAndImageUpdated(pictured, api_responces::AssetInfo());
        QCOMPARE(model->rowCount(), 2);
        Q_EMIT wallet.nfcDataFetcher()->AssetInfoAndImageUpdated(assetNamed(QStringLiteral("NEW"), 3),
                                                                 api_responces::AssetInfo());
        QCOMPARE(model->rowCount(), 3);
        const auto roles = model->roleNames();
        const int nameRole = roles.key("name");
        const int valueRole = roles.key("value");
        QCOMPARE(model->index(0).data(nameRole).toString(), QStringLiteral("NEW"));
        bool sawB = false;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row).data(nameRole).toString() == QLatin1String("B")) {
                QCOMPARE(model->index(row).data(valueRole).toLongLong(), 99);
                sawB = true;
            }
        }
        QVERIFY(sawB);
    }

    void newTransactionsReplaceTheirRowOrComeFirst()
    {
        World world;
        VlyWallet &wallet = world.start();
        Models::TransactionsModel *model = wallet.transactionsModel();
        const int idRole = model->roleNames().key("transactionId");
        const int statusRole = model->roleNames().key("status");
        const std::string first(64, '1');
        const std::string second(64, '2');
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(first, 0));
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(second, 0));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0).data(idRole).toString(), QString::fromStdString(second));
        Q_EMIT wallet.stateMonitoring()->newTransaction(verbose(first, 6));
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1).data(idRole).toString(), QString::fromStdString(first));
        QCOMPARE(model->index(1).data(statusRole).value<Data::Transaction::Status>(), Data::Transaction::Status::Confirmed);
    }

    void reinitDatabaseEmptiesTheCache()
    {
        World world;
        VlyWallet &wallet = world.start();
        QVERIFY(VlyWalletDatabase::UpdateAssets({assetNamed(QStringLiteral("OLD"), 1)}));
        const QString file = world.dataFolder() + QStringLiteral("/vlywallet.db");
        QVERIFY(QFile::exists(file));
        wallet.reinitDatabase();
        QVERIFY(QFile::exists(file));
        auto assets = QSharedPointer<QList<Structs::Asset>>::create();
        QVERIFY(VlyWalletDatabase::GetAllAssets(assets));
        QVERIFY(assets->isEmpty());
        QCOMPARE(VlyWalletDatabase::GetVerboseHistoryMaxHeight(), 0);
    }
};

QTEST_MAIN(TestVlyWallet)
#include "tst_vlywallet.moc"
