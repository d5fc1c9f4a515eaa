#pragma once

// Connectors and view models are one navigation piece kept in two folders, so they include each other:
// the view model builds its connector, so none exists unwired; the connector asserts the type it gets.

namespace vlywallet::ViewModel {
class BaseViewModel;
}

namespace vlywallet::Connector {

/// Wires one view model to the wireframes; built as a temporary in the view model's constructor.
/// The connections it makes last until their sender or receiver is destroyed.
class BaseConnector
{
public:
    explicit BaseConnector(ViewModel::BaseViewModel *viewModel);
};

} // namespace vlywallet::Connector
