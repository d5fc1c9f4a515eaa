#pragma once

#include <QObject>

namespace vlywallet::Connector {

/// Routes a stack wireframe's page requests to the view model of the view that owns the stack.
template <typename Wireframe, typename StackViewModel>
void connectStackRoutes(Wireframe *wireframe, StackViewModel *viewModel)
{
    QObject::connect(wireframe, &Wireframe::pushToStack, viewModel, &StackViewModel::pushToStack);
    QObject::connect(wireframe, &Wireframe::popFromStack, viewModel, &StackViewModel::popFromStack);
}

} // namespace vlywallet::Connector
