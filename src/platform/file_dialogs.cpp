// The scripted file dialogs of the tests.
#include "platform/file_dialogs.h"

namespace pk {

// Records each request, whether it is answered or not, then takes the next scripted answer. An
// empty script answers nothing, just as a queued empty answer does.
std::optional<std::string> ScriptedFileDialogs::Next(Kind kind, const FileDialogRequest& request) {
  asked_.push_back({kind, request});
  if (script_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(script_.front());
  script_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedFileDialogs::OpenFile(const FileDialogRequest& request) {
  return Next(Kind::Open, request);
}

std::optional<std::string> ScriptedFileDialogs::SaveFile(const FileDialogRequest& request) {
  return Next(Kind::Save, request);
}

}  // namespace pk
