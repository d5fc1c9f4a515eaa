#pragma once

#include "wireframe/connectors/baseconnector.h"

namespace vlywallet::Connector {

/// Wires a `MainViewModel`; the view model must be of that class.
class MainConnector : public BaseConnector
{
public:
    explicit MainConnector(ViewModel::BaseViewModel *viewModel);
};

} // namespace vlywallet::Connector
