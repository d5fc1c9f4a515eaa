#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QVariant>

namespace vlywallet::ViewModel {

/// Declared by each page to ask for navigation; its requests travel through the wireframes to
/// whichever view exists.
class SignalViewModel : public BaseViewModel
{
    Q_OBJECT

public:
    explicit SignalViewModel(QObject *parent = nullptr);

Q_SIGNALS:
    // from QML
    /// The page asks for `page` (a QML file URL) to be pushed on the visible stack.
    void pushToStack(QVariant page);
    /// The page asks for the top page of the visible stack to be popped.
    void popFromStack();
    /// The page has opened a wallet and asks for the main view.
    void proceedToMainState();
};

} // namespace vlywallet::ViewModel
