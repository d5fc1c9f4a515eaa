/*
 * Forwards the welcome wireframe's push and pop signals to the welcome view model, completing the
 * path that starts in SignalConnector.
 */
#include "wireframe/connectors/welcomeconnector.h"

#include "viewmodel/welcomeviewmodel.h"
#include "wireframe/connectors/stackroutes.h"
#include "wireframe/welcomewireframe.h"

namespace vlywallet::Connector {

WelcomeConnector::WelcomeConnector(ViewModel::BaseViewModel *viewModel)
    : BaseConnector(viewModel)
{
    auto *vm = qobject_cast<ViewModel::WelcomeViewModel *>(viewModel);
    Q_ASSERT_X(vm, "WelcomeConnector", "vm");
    connectStackRoutes(Wireframe::WelcomeWireframe::instance(), vm);
}

} // namespace vlywallet::Connector
