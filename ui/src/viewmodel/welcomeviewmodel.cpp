/*
 * Builds a temporary WelcomeConnector that wires this view model during its own construction.
 */
#include "viewmodel/welcomeviewmodel.h"

#include "wireframe/connectors/welcomeconnector.h"

namespace vlywallet::ViewModel {

WelcomeViewModel::WelcomeViewModel(QObject *parent)
    : BaseViewModel(parent)
{
    Connector::WelcomeConnector connector(this);
}

} // namespace vlywallet::ViewModel
