#pragma once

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
