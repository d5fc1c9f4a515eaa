/*
 * Passes each view model under construction to the base connector, which makes no connections.
 */
#include "viewmodel/baseviewmodel.h"

#include "wireframe/connectors/baseconnector.h"

namespace vlywallet::ViewModel {

BaseViewModel::BaseViewModel(QObject *parent)
    : QObject(parent)
{
    Connector::BaseConnector connector(this);
}

} // namespace vlywallet::ViewModel
