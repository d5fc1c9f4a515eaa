#pragma once

// Steps that several wallet page objects share: the password rule, saving an accepted key to
// the default key file, and copying to the clipboard.

#include <QString>
#include <QVariant>

namespace vlywallet::walletpages {

/// The shortest password an imported wallet may be saved under.
inline constexpr int kMinimumPasswordLength = 9;

/// "vlywallet.keys" in the data folder.
[[nodiscard]] QString DefaultKeyFilePath();

/// At least kMinimumPasswordLength UTF-16 code units.
[[nodiscard]] bool IsPasswordLongEnough(const QString &password);

/// Saves the held key under `password` once `keyAccepted` holds and the password is long
/// enough. Returns the user's error text of the first step that failed (`invalidKeyText` when
/// the key was refused), or an empty text when the default key file now holds the key.
[[nodiscard]] QString SaveAcceptedKey(bool keyAccepted, const QString &invalidKeyText,
                                      const QString &password);

/// Replaces the system clipboard's content with the text of `data`; false without a clipboard.
bool CopyToClipboard(const QVariant &data);

} // namespace vlywallet::walletpages
