/*
 * Picks a translation by walking the user's interface languages in order of preference and stops
 * at the first that loads.
 */
#include "app/setlocale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace vlywallet {

void SetLocale()
{
    // Installed for as long as the application lives.
    static QTranslator translator;
    const QStringList languages = QLocale::system().uiLanguages();
    for (const QString &language : languages) {
        const QString name = QLocale(language).name();
        // "de-DE" becomes "de_DE"; load() also tries shorter names, such as the one ending in
        // "_de".
        if (translator.load(QStringLiteral(":/i18n/VlyWalletGui_") + name)) {
            QCoreApplication::installTranslator(&translator);
            return;
        }
    }
}

} // namespace vlywallet
