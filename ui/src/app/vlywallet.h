#pragma once

#include "core/records/asset.h"

#include <QObject>
#include <QSharedPointer>

#include <memory>

namespace vlywallet {

namespace core::api {
class IConfigurator;
}
namespace electrum {
class ElectrumObserver;
}
namespace Models {
class AssetsModel;
class TransactionsModel;
} // namespace Models
namespace ViewModel {
class AssetsViewModel;
class TransactionsViewModel;
class SendViewModel;
} // namespace ViewModel

class StateMonitoring;
class NewWalletPage;
class ImportFromFilePage;
class ImportFromMnemonicPage;
class ImportFromPkPage;
class ReceivePage;
class ExportPrivateKeyPage;
class SendPage;
class NfcDataFetcher;

/// The composition root: creates and wires every long-lived object of the wallet and publishes
/// them to QML. Built once, after the main QML file has loaded, with the QML engine as parent;
/// destroyed only after the global thread pool has no task left.
class VlyWallet : public QObject
{
    Q_OBJECT
    /// The assets page's view model.
    Q_PROPERTY(vlywallet::ViewModel::AssetsViewModel *assetsViewModel READ assetsViewModel CONSTANT)
    /// The transactions page's view model.
    Q_PROPERTY(vlywallet::ViewModel::TransactionsViewModel *transactionsViewModel READ transactionsViewModel
                   CONSTANT)
    /// The send page's view model.
    Q_PROPERTY(vlywallet::ViewModel::SendViewModel *sendViewModel READ sendViewModel CONSTANT)

public:
    /// `parent` must be the application's QQmlApplicationEngine: the context properties go on
    /// its root context.
    explicit VlyWallet(QObject *parent);
    ~VlyWallet() override;

    ViewModel::AssetsViewModel *assetsViewModel() const;
    ViewModel::TransactionsViewModel *transactionsViewModel() const;
    ViewModel::SendViewModel *sendViewModel() const;

    /// Deletes the cache file and creates it again with empty tables; the screens call it
    /// before a created or imported wallet opens.
    Q_INVOKABLE void reinitDatabase();

    // For tests and the shell.
    StateMonitoring *stateMonitoring() const { return m_stateMonitoring.get(); }
    electrum::ElectrumObserver *electrumObserver() const { return m_electrumObserver.data(); }
    NfcDataFetcher *nfcDataFetcher() const { return m_nfcDataFetcher.get(); }
    SendPage *sendPage() const { return m_sendPage.get(); }
    Models::AssetsModel *assetsModel() const { return m_assetsModel.data(); }
    Models::TransactionsModel *transactionsModel() const { return m_transactionsModel.data(); }

public Q_SLOTS:
    /// A page has opened a wallet: loads the cached assets and transactions, starts the
    /// synchronisation and lets the export and receive pages take the key's texts.
    void onOpenMainMenu();

private:
    void setupLoggingSeverity();
    void registerMetaTypes();
    /// Creates the services, then publishes them to QML.
    void preEngineLoad();
    /// Creates the card fetcher, the send page and the state monitor, and connects their results
    /// to the item models.
    void createServices();
    /// Sets the context properties that the screens use on the engine's root context.
    void publishToQml();
    void setupPagesLogic();
    void onAssetsChanged(const QList<Structs::Asset> &assets);

    // Each member is owned by its smart pointer alone and goes in the reverse of this order, before
    // the QObject base runs: the parent it carries (this object) places it but never deletes it.
    std::unique_ptr<core::api::IConfigurator> m_configurator;
    QSharedPointer<electrum::ElectrumObserver> m_electrumObserver;
    std::unique_ptr<StateMonitoring> m_stateMonitoring;
    std::unique_ptr<NewWalletPage> m_newWalletPage;
    std::unique_ptr<ImportFromFilePage> m_importFromFilePage;
    std::unique_ptr<ImportFromMnemonicPage> m_importFromMnemonicPage;
    std::unique_ptr<ImportFromPkPage> m_importFromPkPage;
    std::unique_ptr<ReceivePage> m_receivePage;
    std::unique_ptr<ExportPrivateKeyPage> m_exportPrivateKeyPage;
    std::unique_ptr<SendPage> m_sendPage;
    QSharedPointer<Models::AssetsModel> m_assetsModel;
    QSharedPointer<Models::TransactionsModel> m_transactionsModel;
    std::unique_ptr<ViewModel::AssetsViewModel> m_assetsViewModel;
    std::unique_ptr<ViewModel::TransactionsViewModel> m_transactionsViewModel;
    std::unique_ptr<ViewModel::SendViewModel> m_sendViewModel;
    std::unique_ptr<NfcDataFetcher> m_nfcDataFetcher;
};

} // namespace vlywallet
