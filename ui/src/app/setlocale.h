#pragma once

namespace vlywallet {

/// Installs the first translation ":/i18n/VlyWalletGui_<locale>" found for the user's
/// interface languages; none is shipped, so the interface stays English.
void SetLocale();

} // namespace vlywallet
