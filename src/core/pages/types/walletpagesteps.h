#pragma once

// Steps that several wallet page objects share: the password rule, setting the held key from a
// typed text, saving an accepted key to the default key file, and copying to the clipboard.

#include "common/securetypes.h"
#include "core/keygenerator.h"

#include <QString>
#include <QVariant>

namespace vlywallet::walletpages {

/// The shortest password an imported wallet may be saved under.
inline constexpr int kMinimumPasswordLength = 9;

/// "vlywallet.keys" in the data folder.
[[nodiscard]] QString DefaultKeyFilePath();

/// At least kMinimumPasswordLength UTF-16 code units.
[[nodiscard]] bool IsPasswordLongEnough(const QString &password);

/// One of the key generator's setters that take a typed text (a phrase or a private-key text).
using KeyFromText = bool (KeyGenerator::*)(const secure_string_t &);

/// Hands `text` as UTF-8 to `setKey` of the key generator through a copy that is wiped
/// afterwards. True when the key generator accepted it and now holds that key.
[[nodiscard]] bool SetKeyFromText(const QString &text, KeyFromText setKey);

/// Saves the held key under `password` once `keyAccepted` holds and the password is long
/// enough. Returns the user's error text of the first step that failed (`invalidKeyText` when
/// the key was refused), or an empty text when the default key file now holds the key.
[[nodiscard]] QString SaveAcceptedKey(bool keyAccepted, const QString &invalidKeyText,
                                      const QString &password);

/// The end of an import page's `saveWalletFile`: saves as SaveAcceptedKey does, then emits the
/// page's `error` with the failure's text, or its `OpenMainMenu` once the key file holds the key.
/// True only in the second case.
template <typename Page>
bool SaveImportedKey(Page &page, bool keyAccepted, const QString &invalidKeyText, const QString &password)
{
    const QString failure = SaveAcceptedKey(keyAccepted, invalidKeyText, password);
    if (!failure.isEmpty()) {
        Q_EMIT page.error(failure);
        return false;
    }
    Q_EMIT page.OpenMainMenu();
    return true;
}

/// Replaces the system clipboard's content with the text of `data`; false without a clipboard.
bool CopyToClipboard(const QVariant &data);

} // namespace vlywallet::walletpages
