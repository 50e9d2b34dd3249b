// AskText: the question for a line of text (an input box) behind a small interface, so that
// domain code can ask it and tests can answer it.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pk {

struct TextQuestion {
  std::string Prompt;
  std::string Title;
  std::string Default;
  bool operator==(const TextQuestion&) const = default;
};

class TextPrompt {
 public:
  virtual ~TextPrompt() = default;
  // The text typed (UTF-8), or nothing when the user cancels.
  virtual std::optional<std::string> AskText(const TextQuestion& question) = 0;
};

// For tests: answers from a script (then cancels) and records each question.
class ScriptedTextPrompt final : public TextPrompt {
 public:
  void Answer(std::string text) { script_.emplace_back(std::move(text)); }
  void Cancel() { script_.emplace_back(std::nullopt); }
  std::optional<std::string> AskText(const TextQuestion& question) override;
  const std::vector<TextQuestion>& asked() const { return asked_; }

 private:
  std::deque<std::optional<std::string>> script_;
  std::vector<TextQuestion> asked_;
};

}  // namespace pk
