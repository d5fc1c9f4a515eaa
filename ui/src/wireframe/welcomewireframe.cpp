/*
 * Builds the single welcome wireframe on first use and shares it.
 */
#include "wireframe/welcomewireframe.h"

namespace vlywallet::Wireframe {

WelcomeWireframe *WelcomeWireframe::instance()
{
    static WelcomeWireframe wireframe;
    return &wireframe;
}

} // namespace vlywallet::Wireframe
