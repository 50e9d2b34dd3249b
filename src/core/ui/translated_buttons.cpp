// Message-box button captions through the text table.
#include "core/ui/translated_buttons.h"

#include "core/translation.h"
#include "platform/ui/qt_message_presenter.h"

namespace pk {

// The function captures `state` by reference and reads it at every call, so each caption follows
// the language in force when its box is shown.
std::function<std::string(const std::string&)> MakeTranslatedButtonText(const LanguageState& state) {
  return [&state](const std::string& caption) { return TranslateText(caption, state); };
}

// The presenter stores the function and calls it for each button caption.
void UseTranslatedButtons(QtMessagePresenter& presenter, const LanguageState& state) {
  presenter.SetButtonText(MakeTranslatedButtonText(state));
}

}  // namespace pk
