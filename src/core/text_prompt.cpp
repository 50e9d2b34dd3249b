// The scripted text question of the tests.
#include "core/text_prompt.h"

namespace pk {

std::optional<std::string> ScriptedTextPrompt::AskText(const TextQuestion& question) {
  asked_.push_back(question);
  if (script_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(script_.front());
  script_.pop_front();
  return answer;
}

}  // namespace pk
