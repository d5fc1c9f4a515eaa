/*
 * Builds a temporary SignalConnector that wires this page's navigation requests as it is
 * constructed.
 */
#include "viewmodel/signalviewmodel.h"

#include "wireframe/connectors/signalconnector.h"

namespace vlywallet::ViewModel {

SignalViewModel::SignalViewModel(QObject *parent)
    : BaseViewModel(parent)
{
    Connector::SignalConnector connector(this);
}

} // namespace vlywallet::ViewModel
