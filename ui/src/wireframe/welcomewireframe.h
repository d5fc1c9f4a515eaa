#pragma once

#include "wireframe/basewireframe.h"

#include <QVariant>

namespace vlywallet::Wireframe {

/// Relays page requests to the page stack of the welcome view, when that view exists.
class WelcomeWireframe : public BaseWireframe
{
    Q_OBJECT

public:
    static WelcomeWireframe *instance();

Q_SIGNALS:
    /// A page asks for `page` (a QML file URL) to be pushed.
    void pushToStack(QVariant page);
    /// A page asks for the top page to be popped.
    void popFromStack();

private:
    WelcomeWireframe() = default;
};

} // namespace vlywallet::Wireframe
