// The program's three message boxes, their texts and titles translated into the
// language in force.
#pragma once
#include <string_view>

#include "core/language.h"
#include "platform/message_presenter.h"

namespace pk {

// What a routine needs to talk to the user: the presenter and the language in force
// (Swedish when `language` is unset).
struct Messenger {
  MessagePresenter* presenter = nullptr;
  const LanguageState* language = nullptr;
};

// Shown when the settings file cannot be written.
inline constexpr std::string_view kSettingsWriteFailed =
    "Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg.";

// Exclamation icon, title "Felmeddelande", OK.
void ShowErrorMessage(const Messenger& m, std::string_view text);
// Information icon, title "Information" (not translated), OK.
void ShowInfoMessage(const Messenger& m, std::string_view text);
// Question icon, Yes/No/Cancel; returns 6, 7 or 2 (closing the box counts as Cancel).
int AskYesNoCancel(const Messenger& m, std::string_view text, std::string_view title);

// Critical icon, OK: the input validators' refusals. Text and title are translated.
void ShowCriticalMessage(const Messenger& m, std::string_view text, std::string_view title);
// No icon, OK: the entry dialogs' own refusals. Text and title are translated.
void ShowPlainMessage(const Messenger& m, std::string_view text, std::string_view title);

// The language of `m`, Swedish when unset.
const LanguageState& LanguageOf(const Messenger& m);

}  // namespace pk
