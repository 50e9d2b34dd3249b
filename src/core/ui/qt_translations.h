// Qt's own texts (file dialogs, input boxes, standard buttons) in the language in force,
// from the Qt catalogue the system installs (Debian: qt6-translations-l10n).
#pragma once
#include <QLocale>
#include <QString>
#include <cstdint>

namespace pk {

// The Swedish catalogue of Qt's own texts; empty when the system has none.
QString QtSwedishCatalogue();

// The locale of Qt's own dialogs (month names, sizes, numbers) in `language`, whatever the
// machine's: Swedish, or English as written in Sweden (the program's dates and numbers).
QLocale ProgramLocale(std::uint8_t language);

// Makes ProgramLocale the default locale, installs the Swedish catalogue for `language`
// Swedish and removes it for English; a missing catalogue leaves Qt's texts English. Safe
// to call again at each language change. Returns whether Qt's texts are now Swedish.
bool UseQtTranslations(std::uint8_t language);

}  // namespace pk
