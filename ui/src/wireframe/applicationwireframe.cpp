/*
 * Creates the single relay on first use; callers must not delete it.
 */
#include "wireframe/applicationwireframe.h"

namespace vlywallet::Wireframe {

ApplicationWireframe *ApplicationWireframe::instance()
{
    static ApplicationWireframe wireframe;
    return &wireframe;
}

} // namespace vlywallet::Wireframe
