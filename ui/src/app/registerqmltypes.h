#pragma once

namespace vlywallet {

/// Registers the view models ("VlyWallet.ViewModel" 1.0) and the two records that QML only
/// reads ("VlyWallet.Models" 1.0). Runs inside the construction of the GUI application, as
/// one of its pre-routines.
void registerQmlTypes();

} // namespace vlywallet
