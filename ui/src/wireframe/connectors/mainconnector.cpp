/*
 * Checks the view model's class, then leaves the wiring between it and the main wireframe to
 * connectStackRoutes().
 */
#include "wireframe/connectors/mainconnector.h"

#include "viewmodel/mainviewmodel.h"
#include "wireframe/connectors/stackroutes.h"
#include "wireframe/mainwireframe.h"

namespace vlywallet::Connector {

MainConnector::MainConnector(ViewModel::BaseViewModel *viewModel)
    : BaseConnector(viewModel)
{
    // Succeeds because MainViewModel's own constructor body makes the call.
    auto *application = qobject_cast<ViewModel::MainViewModel *>(viewModel);
    Q_ASSERT_X(application, "MainConnector", "application");
    connectStackRoutes(Wireframe::MainWireframe::instance(), application);
}

} // namespace vlywallet::Connector
