// The three message boxes (and the validators' critical box) on the message presenter.
#include "core/messages.h"

#include <string>

#include "core/translation.h"

namespace pk {

const LanguageState& LanguageOf(const Messenger& m) {
  static const LanguageState kDefault;
  return m.language != nullptr ? *m.language : kDefault;
}

// Without a presenter the messages show nothing: a routine run only to look (whether an
// object can be drawn) tells the user nothing.
void ShowErrorMessage(const Messenger& m, std::string_view text) {
  if (m.presenter == nullptr) return;
  const LanguageState& l = LanguageOf(m);
  m.presenter->Show({TranslateText(text, l), TranslateText("Felmeddelande", l), MessageIcon::Exclamation,
                     MessageButtons::Ok});
}

void ShowInfoMessage(const Messenger& m, std::string_view text) {
  if (m.presenter == nullptr) return;
  m.presenter->Show(
      {TranslateText(text, LanguageOf(m)), "Information", MessageIcon::Information, MessageButtons::Ok});
}

int AskYesNoCancel(const Messenger& m, std::string_view text, std::string_view title) {
  const LanguageState& l = LanguageOf(m);
  const int answer = m.presenter->Show(
      {TranslateText(text, l), TranslateText(title, l), MessageIcon::Question, MessageButtons::YesNoCancel});
  // Anything but Yes or No (the close box, Esc) is Cancel.
  return answer == kAnswerYes || answer == kAnswerNo ? answer : kAnswerCancel;
}

void ShowCriticalMessage(const Messenger& m, std::string_view text, std::string_view title) {
  if (m.presenter == nullptr) return;
  const LanguageState& l = LanguageOf(m);
  m.presenter->Show(
      {TranslateText(text, l), TranslateText(title, l), MessageIcon::Critical, MessageButtons::Ok});
}

void ShowPlainMessage(const Messenger& m, std::string_view text, std::string_view title) {
  if (m.presenter == nullptr) return;
  const LanguageState& l = LanguageOf(m);
  m.presenter->Show({TranslateText(text, l), TranslateText(title, l), MessageIcon::None, MessageButtons::Ok});
}

}  // namespace pk
