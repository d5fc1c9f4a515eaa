#pragma once

#include "wireframe/connectors/baseconnector.h"

namespace vlywallet::Connector {

/// Wires a `WelcomeViewModel`; the view model must be of that class.
class WelcomeConnector : public BaseConnector
{
public:
    explicit WelcomeConnector(ViewModel::BaseViewModel *viewModel);
};

} // namespace vlywallet::Connector
