/*
 * Builds a temporary MainConnector that wires this view model to the main wireframe.
 */
#include "viewmodel/mainviewmodel.h"

#include "wireframe/connectors/mainconnector.h"

namespace vlywallet::ViewModel {

MainViewModel::MainViewModel(QObject *parent)
    : BaseViewModel(parent)
{
    Connector::MainConnector connector(this);
}

} // namespace vlywallet::ViewModel
