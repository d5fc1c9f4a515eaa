/*
 * Registers the types that signals, queued calls and variants carry with Qt's meta-type system.
 * Some are registered under an explicit name, because Qt finds a type by the exact text that a
 * signal's signature uses for it.
 */
#include "app/registermetatypes.h"

#include "api/inetworkmessage.h"
#include "api/iservice.h"
#include "api/notificationtype.h"
#include "core/cards/assetinfo.h"
#include "core/records/asset.h"
#include "core/records/transaction.h"
#include "electrum/records/asset.h"
#include "electrum/records/transactionverbose.h"
#include "viewmodel/applicationviewmodel.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>

#include <cstdint>
#include <memory>
#include <vector>

namespace vlywallet {

void registerMetaTypes()
{
    // Initialising a function-local static runs the lambda exactly once, even if several threads
    // call the function together; later calls do nothing.
    static const bool registered = [] {
        // Electrum client
        qRegisterMetaType<api::INetworkMessage>("vlywallet::api::INetworkMessage");
        qRegisterMetaType<std::shared_ptr<api::INetworkMessage>>(
            "std::shared_ptr<vlywallet::api::INetworkMessage>");
        qRegisterMetaType<core::api::NotificationType>("vlywallet::core::api::NotificationType");
        qRegisterMetaType<core::api::IService::ServiceState>("vlywallet::core::api::IService::ServiceState");
        // Qt knows the type underneath, but a signature spelled with uint64_t is looked up by that
        // name.
        qRegisterMetaType<uint64_t>("uint64_t");

        // Server records, under the names the state monitor's signals spell them with
        using electrum::transaction_verbose::TransactionVerbose;
        // One type under two names, so signatures with and without the namespace both resolve to
        // it.
        qRegisterMetaType<TransactionVerbose>("TransactionVerbose");
        qRegisterMetaType<TransactionVerbose>("vlywallet::TransactionVerbose");
        // "Assets" is the vector of the server's asset records, not the application's QList of
        // Structs::Asset registered below.
        qRegisterMetaType<std::vector<electrum::transaction_verbose::Asset>>("Assets");

        // Application records
        qRegisterMetaType<Structs::Asset>();
        qRegisterMetaType<QList<Structs::Asset>>("QList<Structs::Asset>");
        qRegisterMetaType<QSharedPointer<QList<Structs::Asset>>>();
        qRegisterMetaType<Data::Transaction>();
        qRegisterMetaType<Data::Transaction::Status>();
        qRegisterMetaType<QList<Data::Transaction>>("QList<Data::Transaction>");
        qRegisterMetaType<QSharedPointer<QList<Data::Transaction>>>();

        // Card fetcher
        qRegisterMetaType<api_responces::AssetInfo>("api_responces::AssetInfo");

        // Navigation: listeners that match the change signals by their argument names need the
        // enums known.
        qRegisterMetaType<ViewModel::ApplicationViewModel::ApplicationState>();
        qRegisterMetaType<ViewModel::ApplicationViewModel::LoadingState>();
        return true;
    }();
    (void)registered;
}

} // namespace vlywallet
