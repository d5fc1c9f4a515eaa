#include "app/vlywallet.h"

#include "app/databaseinit.h"
#include "app/printsysteminfo.h"
#include "app/registermetatypes.h"
#include "common/log/log.h"
#include "config/vlywalletconfigurator.h"
#include "core/cards/nfcdatafetcher.h"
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
#include "electrum/records/transactionverbose.h"
#include "models/assetsmodel.h"
#include "models/transactionsmodel.h"
#include "viewmodel/assetsviewmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSet>

namespace vlywallet {

VlyWallet::VlyWallet(QObject *parent)
    : QObject(parent)
{
    m_configurator = std::make_unique<config::VlywalletConfigurator>();
    m_electrumObserver.reset(new electrum::ElectrumObserver(m_configurator.get(), this));

    m_newWalletPage = std::make_unique<NewWalletPage>(this);
    m_importFromFilePage = std::make_unique<ImportFromFilePage>(this);
    m_importFromMnemonicPage = std::make_unique<ImportFromMnemonicPage>(this);
    m_importFromPkPage = std::make_unique<ImportFromPkPage>(this);
    m_receivePage = std::make_unique<ReceivePage>(this);
    m_exportPrivateKeyPage = std::make_unique<ExportPrivateKeyPage>(this);

    m_assetsModel.reset(new Models::AssetsModel(this));
    m_transactionsModel.reset(new Models::TransactionsModel(this));

    m_assetsViewModel = std::make_unique<ViewModel::AssetsViewModel>(this, m_assetsModel);
    m_transactionsViewModel = std::make_unique<ViewModel::TransactionsViewModel>(this, m_transactionsModel);
    m_sendViewModel = std::make_unique<ViewModel::SendViewModel>(this, m_assetsModel);

    setupLoggingSeverity();
    registerMetaTypes();
    preEngineLoad();
    printSystemInfo();
    setupPagesLogic();
}

VlyWallet::~VlyWallet() = default;

ViewModel::AssetsViewModel *VlyWallet::assetsViewModel() const
{
    return m_assetsViewModel.get();
}

ViewModel::TransactionsViewModel *VlyWallet::transactionsViewModel() const
{
    return m_transactionsViewModel.get();
}

ViewModel::SendViewModel *VlyWallet::sendViewModel() const
{
    return m_sendViewModel.get();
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
    createServices();
    publishToQml();
}

void VlyWallet::createServices()
{
    m_nfcDataFetcher = std::make_unique<NfcDataFetcher>(this);
    m_sendPage = std::make_unique<SendPage>(m_electrumObserver, this);
    m_stateMonitoring = std::make_unique<StateMonitoring>(this, m_electrumObserver);

    connect(m_nfcDataFetcher.get(), &NfcDataFetcher::AssetInfoAndImageUpdated, this,
            [this](const Structs::Asset &asset, const api_responces::AssetInfo &) {
                m_assetsModel->addModelData(asset);
            });
    connect(m_stateMonitoring.get(), &StateMonitoring::newTransaction, this,
            [this](const TransactionVerbose &tx) {
                const QString ownAddress = QString::fromStdString(KeyGenerator::Instance().GetAddress());
                m_transactionsModel->addModelData(Data::MakeTransactionRow(tx, ownAddress));
            });
    // Queued like newTransaction, and in the order the pass emitted them: a removal never overtakes
    // the row it removes.
    connect(
        m_stateMonitoring.get(), &StateMonitoring::transactionsRemoved, this,
        [this](const QStringList &transactionIds) { m_transactionsModel->deleteModelData(transactionIds); });
    connect(m_stateMonitoring.get(), &StateMonitoring::assetsChanged, this, &VlyWallet::onAssetsChanged);
}

void VlyWallet::publishToQml()
{
    auto *engine = qobject_cast<QQmlApplicationEngine *>(parent());
    Q_ASSERT_X(engine, "VlyWallet", "parent is the QQmlApplicationEngine");
    if (engine == nullptr) {
        LOGF << "The application object needs the QML engine as its parent";
        return;
    }
    QQmlContext *context = engine->rootContext();
    context->setContextProperty(QStringLiteral("vlyWallet"), this);
    context->setContextProperty(QStringLiteral("newWalletPage"), m_newWalletPage.get());
    context->setContextProperty(QStringLiteral("importFromFilePage"), m_importFromFilePage.get());
    context->setContextProperty(QStringLiteral("importFromMnemonicPage"), m_importFromMnemonicPage.get());
    context->setContextProperty(QStringLiteral("importFromPkPage"), m_importFromPkPage.get());
    context->setContextProperty(QStringLiteral("exportPrivateKeyPage"), m_exportPrivateKeyPage.get());
    context->setContextProperty(QStringLiteral("receivePage"), m_receivePage.get());
    context->setContextProperty(QStringLiteral("stateMonitoring"), m_stateMonitoring.get());
    context->setContextProperty(QStringLiteral("send2_page"), m_sendPage.get());
}

void VlyWallet::setupPagesLogic()
{
    connect(m_newWalletPage.get(), &NewWalletPage::OpenMainMenu, this, &VlyWallet::onOpenMainMenu);
    connect(m_importFromFilePage.get(), &ImportFromFilePage::OpenMainMenu, this, &VlyWallet::onOpenMainMenu);
    connect(m_importFromMnemonicPage.get(), &ImportFromMnemonicPage::OpenMainMenu, this,
            &VlyWallet::onOpenMainMenu);
    connect(m_importFromPkPage.get(), &ImportFromPkPage::OpenMainMenu, this, &VlyWallet::onOpenMainMenu);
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
    if (core::database::VlyWalletDatabase::GetAllAssets(
            assets, core::database::VlyWalletDatabase::AssetPictures::Skip)) {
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
