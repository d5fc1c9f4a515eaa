/*
 * Ignores the view model; the derived connectors make the connections.
 */
#include "wireframe/connectors/baseconnector.h"

namespace vlywallet::Connector {

BaseConnector::BaseConnector(ViewModel::BaseViewModel * /*viewModel*/) { }

} // namespace vlywallet::Connector
