#pragma once

namespace vlywallet {

/// Registers, by the names their signals use, every type that queued signals carry between
/// threads or that QML reads from a signal. Runs its body once, however often it is called;
/// the first call is made at start-up, before any object that uses the types exists.
void registerMetaTypes();

} // namespace vlywallet
