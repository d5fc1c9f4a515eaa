/*
 * Supplies the one shared main wireframe, constructed on first call.
 */
#include "wireframe/mainwireframe.h"

namespace vlywallet::Wireframe {

MainWireframe *MainWireframe::instance()
{
    static MainWireframe wireframe;
    return &wireframe;
}

} // namespace vlywallet::Wireframe
