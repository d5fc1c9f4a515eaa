#include "app/registerqmltypes.h"

#include "app/registermetatypes.h"
#include "core/records/asset.h"
#include "core/records/transaction.h"
#include "viewmodel/applicationviewmodel.h"
#include "viewmodel/assetsviewmodel.h"
#include "viewmodel/mainviewmodel.h"
#include "viewmodel/receiveviewmodel.h"
#include "viewmodel/sendviewmodel.h"
#include "viewmodel/signalviewmodel.h"
#include "viewmodel/statusviewmodel.h"
#include "viewmodel/transactionsviewmodel.h"
#include "viewmodel/welcomeviewmodel.h"

#include <QtQml>

namespace vlywallet {

void registerQmlTypes()
{
    // The view models' signals carry these types, so they are known before QML creates one.
    registerMetaTypes();

    using namespace ViewModel;
    constexpr const char *viewModels = "VlyWallet.ViewModel";
    qmlRegisterType<ApplicationViewModel>(viewModels, 1, 0, "ApplicationViewModel");
    qmlRegisterType<MainViewModel>(viewModels, 1, 0, "MainViewModel");
    qmlRegisterType<WelcomeViewModel>(viewModels, 1, 0, "WelcomeViewModel");
    qmlRegisterType<SignalViewModel>(viewModels, 1, 0, "SignalViewModel");
    qmlRegisterType<TransactionsViewModel>(viewModels, 1, 0, "TransactionsViewModel");
    qmlRegisterType<AssetsViewModel>(viewModels, 1, 0, "AssetsViewModel");
    qmlRegisterType<SendViewModel>(viewModels, 1, 0, "SendViewModel");
    qmlRegisterType<ReceiveViewModel>(viewModels, 1, 0, "ReceiveViewModel");
    qmlRegisterType<StatusViewModel>(viewModels, 1, 0, "StatusViewModel");

    constexpr const char *models = "VlyWallet.Models";
    qmlRegisterUncreatableType<Data::Transaction>(models, 1, 0, "Transaction",
                                                  QStringLiteral("Transaction is uncreatable"));
    qmlRegisterUncreatableType<Structs::Asset>(models, 1, 0, "Asset", QStringLiteral("Asset is uncreatable"));
}

} // namespace vlywallet
