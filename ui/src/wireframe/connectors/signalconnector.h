#pragma once

#include "wireframe/connectors/baseconnector.h"

namespace vlywallet::Connector {

/// Wires a `SignalViewModel`; the view model must be of that class.
class SignalConnector : public BaseConnector
{
public:
    explicit SignalConnector(ViewModel::BaseViewModel *viewModel);
};

} // namespace vlywallet::Connector
