#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QVariant>

namespace vlywallet::ViewModel {

/// Lives with the welcome view and hands it the page requests that reach the welcome wireframe.
class WelcomeViewModel : public BaseViewModel
{
    Q_OBJECT

public:
    explicit WelcomeViewModel(QObject *parent = nullptr);

Q_SIGNALS:
    // towards QML
    /// The view pushes `page` (a QML file URL) on its stack.
    void pushToStack(QVariant page);
    /// The view pops its stack.
    void popFromStack();
};

} // namespace vlywallet::ViewModel
