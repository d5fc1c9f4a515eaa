#include "app/vlywallet.h"

#include "app/databaseinit.h"
#include "app/printsysteminfo.h"
#include "app/registermetatypes.h"
#include "common/log/log.h"
#include "config/vlywalletconfigurator.h"
#include "core/api/nfcdatafetcher.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keygenerator.h"
#include "core/monitoring/statemonitoring.h"
#include "core/pages/types/exportprivatekeypage.h"
#include "core/pages/types/importfromfilepage.h"
#include "core/pages/types/importfrommnemonicpage.h"
#include "core/pages/types/importfrompkpage.h"
#include "core/pages/types/newwalletpage.h"
#include "core/pages/types/receivepage.h"
#include "core/pages/types/sendpage.h"
#include "core/records/transactionrow.h"
#include "electrum/electrumobserver.h"
#include "electrum/records/asset.h"
#include "electrum/records/transactionverbose.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/assetsviewmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSet>

#include <vector>

namespace vlywallet {

VlyWallet::VlyWallet(QObject *parent)
    : QObject(parent)
{
    m_configurator = std::make_unique<config::VlywalletConfigurator>();
    m_electrumObserver.reset(new electrum::ElectrumObserver(m_configurator.get(), this));

    m_newWalletPage = new NewWalletPage(this);
    m_importFromFilePage = new ImportFromFilePage(this);
    m_importFromMnemonicPage = new ImportFromMnemonicPage(this);
    m_importFromPkPage = new ImportFromPkPage(this);
    m_receivePage = new ReceivePage(this);
    m_exportPrivateKeyPage = new ExportPrivateKeyPage(this);

    m_assetsModel.reset(new Models::AssetsModel(this));
    m_transactionsModel.reset(new Models::TransactionsModel(this));

    m_assetsViewModel = new ViewModel::AssetsViewModel(this, m_assetsModel);
    m_transactionsViewModel = new ViewModel::TransactionsViewModel(this, m_transactionsModel);
    m_sendViewModel = new ViewModel::SendViewModel(this, m_assetsModel);

    setupLoggingSeverity();
    registerMetaTypes();
    preEngineLoad();
    printSystemInfo();
    setupPagesLogic();
}

VlyWallet::~VlyWallet()
{
    // The reverse of the members' order; the shared objects go with their last reference.
    delete m_nfcDataFetcher;
    m_nfcDataFetcher = nullptr;
    delete m_sendViewModel;
    m_sendViewModel = nullptr;
    delete m_transactionsViewModel;
    m_transactionsViewModel = nullptr;
    delete m_assetsViewModel;
    m_assetsViewModel = nullptr;
    m_transactionsModel.reset();
    m_assetsModel.reset();
    delete m_sendPage;
    m_sendPage = nullptr;
    delete m_exportPrivateKeyPage;
    m_exportPrivateKeyPage = nullptr;
    delete m_receivePage;
    m_receivePage = nullptr;
    delete m_importFromPkPage;
    m_importFromPkPage = nullptr;
    delete m_importFromMnemonicPage;
    m_importFromMnemonicPage = nullptr;
    delete m_importFromFilePage;
    m_importFromFilePage = nullptr;
    delete m_newWalletPage;
    m_newWalletPage = nullptr;
    delete m_stateMonitoring;
    m_stateMonitoring = nullptr;
    m_electrumObserver.reset();
    m_configurator.reset();
}

ViewModel::AssetsViewModel *VlyWallet::assetsViewModel() const
{
    return m_assetsViewModel;
}

ViewModel::TransactionsViewModel *VlyWallet::transactionsViewModel() const
{
    return m_transactionsViewModel;
}

ViewModel::SendViewModel *VlyWallet::sendViewModel() const
{
    return m_sendViewModel;
}

void VlyWallet::setupLoggingSeverity()
{
    log::Logger::instance().setMaxSeverity(log::Severity::Verbose);
}

void VlyWallet::registerMetaTypes()
{
    // Start-up has registered them already; a wallet built without the program's start-up
    // (a test) needs them all the same.
    vlywallet::registerMetaTypes();
}

void VlyWallet::preEngineLoad()
{
    m_nfcDataFetcher = new NfcDataFetcher(this);
    m_sendPage = new SendPage(m_electrumObserver, this);
    m_stateMonitoring = new StateMonitoring(this, m_electrumObserver);

    connect(m_nfcDataFetcher, &NfcDataFetcher::AssetInfoAndImageUpdated, this,
            [this](const Structs::Asset &asset, const api_responces::AssetInfo &) {
                m_assetsModel->addModelData(asset);
            });
    connect(m_stateMonitoring, &StateMonitoring::newTransaction, this,
            [this](const TransactionVerbose &tx) {
                const QString ownAddress = QString::fromStdString(KeyGenerator::Instance().GetAddress());
                m_transactionsModel->addModelData(Data::MakeTransactionRow(tx, ownAddress));
            });
    // Queued like newTransaction, and in the order the pass emitted them: a removal never overtakes
    // the row it removes.
    connect(m_stateMonitoring, &StateMonitoring::transactionsRemoved, this,
            [this](const QStringList &transactionIds) { m_transactionsModel->deleteModelData(transactionIds); });
    connect(m_stateMonitoring, &StateMonitoring::assetsChanged, this, &VlyWallet::onAssetsChanged);

    auto *engine = qobject_cast<QQmlApplicationEngine *>(parent());
    Q_ASSERT_X(engine, "VlyWallet", "parent is the QQmlApplicationEngine");
    if (engine == nullptr) {
        LOGF << "The application object needs the QML engine as its parent";
        return;
    }
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("vlyWallet"), this);
    context->setContextProperty(QStringLiteral("newWalletPage"), m_newWalletPage);
    context->setContextProperty(QStringLiteral("importFromFilePage"), m_importFromFilePage);
    context->setContextProperty(QStringLiteral("importFromMnemonicPage"), m_importFromMnemonicPage);
    context->setContextProperty(QStringLiteral("importFromPkPage"), m_importFromPkPage);
    context->setContextProperty(QStringLiteral("exportPrivateKeyPage"), m_exportPrivateKeyPage);
    context->setContextProperty(QStringLiteral("receivePage"), m_receivePage);
    context->setContextProperty(QStringLiteral("stateMonitoring"), m_stateMonitoring);
    context->setContextProperty(QStringLiteral("send2_page"), m_sendPage);
}

void VlyWallet::setupPagesLogic()
{
    connect(m_newWalletPage, &NewWalletPage::OpenMainMenu, this, &VlyWallet::onOpenMainMenu);
    connect(m_importFromFilePage, &ImportFromFilePage::OpenMainMenu, this, &VlyWallet::onOpenMainMenu);
    connect(m_importFromMnemonicPage, &ImportFromMnemonicPage::OpenMainMenu, this, &VlyWallet::onOpenMainMenu);
    connect(m_importFromPkPage, &ImportFromPkPage::OpenMainMenu, this, &VlyWallet::onOpenMainMenu);
}

void VlyWallet::onAssetsChanged(const QList<Structs::Asset> &assets)
{
    m_assetsModel->updateModelData(assets);
    // One query for the names alone: reading and decoding every picture here would freeze the
    // window for seconds with a thousand cards. A cache that cannot be read asks for nothing.
    QSet<QString> pictured;
    if (!core::database::VlyWalletDatabase::GetAssetNamesWithImage(pictured))
        return;
    for (const Structs::Asset &asset : assets) {
        // The fetcher asks once per card while a request for it is still out.
        if (!pictured.contains(asset.name))
            m_nfcDataFetcher->GetAssetInfo(asset);
    }
}

void VlyWallet::onOpenMainMenu()
{
    // The key generator fills its address cache here, on the main thread, before any pool task
    // of the state monitor can read it.
    (void)KeyGenerator::Instance().GetAddress();

    auto assets = QSharedPointer<QList<Structs::Asset>>::create();
    // The screens draw card pictures from the cache through the picture provider; decoded into
    // every row they would cost about 0.8 MB a card (800 MB for 1,000 cards).
    if (core::database::VlyWalletDatabase::GetAllAssets(assets, core::database::VlyWalletDatabase::AssetPictures::Skip)) {
        m_assetsModel->setModelData(assets);
    }
    auto transactions = QSharedPointer<QList<Data::Transaction>>::create();
    if (core::database::VlyWalletDatabase::GetAllTransactions(transactions)) {
        m_transactionsModel->setModelData(transactions);
    }
    m_stateMonitoring->start();
    m_exportPrivateKeyPage->init();
    m_receivePage->init();
}

void VlyWallet::reinitDatabase()
{
    DatabaseReinit();
}

} // namespace vlywallet
