#pragma once

#include "wireframe/basewireframe.h"

namespace vlywallet::Wireframe {

/// Relays the request for the main view to the application view model.
class ApplicationWireframe : public BaseWireframe
{
    Q_OBJECT

public:
    static ApplicationWireframe *instance();

Q_SIGNALS:
    /// A page has opened a wallet and asks for the main view.
    void proceedToMainState();

private:
    ApplicationWireframe() = default;
};

} // namespace vlywallet::Wireframe
