/*
 * Forwards the optional parent to QObject and adds no state.
 */
#include "wireframe/basewireframe.h"

namespace vlywallet::Wireframe {

BaseWireframe::BaseWireframe(QObject *parent)
    : QObject(parent)
{
}

} // namespace vlywallet::Wireframe
