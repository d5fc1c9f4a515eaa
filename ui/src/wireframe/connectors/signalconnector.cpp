#include "wireframe/connectors/signalconnector.h"

#include "viewmodel/signalviewmodel.h"
#include "wireframe/applicationwireframe.h"
#include "wireframe/mainwireframe.h"
#include "wireframe/welcomewireframe.h"

namespace vlywallet::Connector {

using ViewModel::SignalViewModel;
using Wireframe::ApplicationWireframe;
using Wireframe::MainWireframe;
using Wireframe::WelcomeWireframe;

SignalConnector::SignalConnector(ViewModel::BaseViewModel *viewModel)
    : BaseConnector(viewModel)
{
    auto *vm = qobject_cast<SignalViewModel *>(viewModel);
    Q_ASSERT_X(vm, "SignalConnector", "vm");

    // Every request goes to both stacks; only the view that exists has a view model listening.
    QObject::connect(vm, &SignalViewModel::pushToStack, MainWireframe::instance(),
                     &MainWireframe::pushToStack);
    QObject::connect(vm, &SignalViewModel::popFromStack, MainWireframe::instance(),
                     &MainWireframe::popFromStack);
    QObject::connect(vm, &SignalViewModel::pushToStack, WelcomeWireframe::instance(),
                     &WelcomeWireframe::pushToStack);
    QObject::connect(vm, &SignalViewModel::popFromStack, WelcomeWireframe::instance(),
                     &WelcomeWireframe::popFromStack);
    QObject::connect(vm, &SignalViewModel::proceedToMainState, ApplicationWireframe::instance(),
                     &ApplicationWireframe::proceedToMainState);
}

} // namespace vlywallet::Connector
