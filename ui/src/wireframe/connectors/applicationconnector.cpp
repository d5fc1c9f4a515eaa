#include "wireframe/connectors/applicationconnector.h"

#include "viewmodel/applicationviewmodel.h"
#include "wireframe/applicationwireframe.h"

namespace vlywallet::Connector {

ApplicationConnector::ApplicationConnector(ViewModel::BaseViewModel *viewModel)
    : BaseConnector(viewModel)
{
    auto *application = qobject_cast<ViewModel::ApplicationViewModel *>(viewModel);
    Q_ASSERT_X(application, "ApplicationConnector", "application");

    QObject::connect(Wireframe::ApplicationWireframe::instance(),
                     &Wireframe::ApplicationWireframe::proceedToMainState, application,
                     &ViewModel::ApplicationViewModel::proceedToMainState);
}

} // namespace vlywallet::Connector
