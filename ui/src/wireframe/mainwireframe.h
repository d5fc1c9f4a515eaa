#pragma once

#include "wireframe/basewireframe.h"

#include <QVariant>

namespace vlywallet::Wireframe {

/// Relays page requests to the page stack of the main view, when that view exists.
class MainWireframe : public BaseWireframe
{
    Q_OBJECT

public:
    static MainWireframe *instance();

Q_SIGNALS:
    /// A page asks for `page` (a QML file URL) to be pushed.
    void pushToStack(QVariant page);
    /// A page asks for the top page to be popped.
    void popFromStack();

private:
    MainWireframe() = default;
};

} // namespace vlywallet::Wireframe
