#pragma once

#include "wireframe/connectors/baseconnector.h"

namespace vlywallet::Connector {

/// Wires a `ApplicationViewModel`; the view model must be of that class.
class ApplicationConnector : public BaseConnector
{
public:
    explicit ApplicationConnector(ViewModel::BaseViewModel *viewModel);
};

} // namespace vlywallet::Connector
