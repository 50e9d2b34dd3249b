// Placeholder until the text table lands: texts go out untranslated.
#include "core/messages.h"

#include <string>

namespace pk {

void ShowErrorMessage(const Messenger& m, std::string_view text) {
  m.presenter->Show({std::string(text), "Felmeddelande", MessageIcon::Exclamation, MessageButtons::Ok});
}

void ShowInfoMessage(const Messenger& m, std::string_view text) {
  m.presenter->Show({std::string(text), "Information", MessageIcon::Information, MessageButtons::Ok});
}

int AskYesNoCancel(const Messenger& m, std::string_view text, std::string_view title) {
  return m.presenter->Show({std::string(text), std::string(title), MessageIcon::Question, MessageButtons::YesNoCancel});
}

}  // namespace pk
