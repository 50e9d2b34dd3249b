// Every message box of the program goes through one presenter: a Qt implementation for
// the running program and a recording one that tests use to see what was shown and to
// script the answers.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pk {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
// YesNo is a question whose "No" leaves everything as it was; YesNoBothAct one in which both
// answers act (at exit, "No" throws the portfolio's changes away).
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, YesNoBothAct };

// The classic answer codes, which callers compare with.
enum MessageAnswer : int {
  kAnswerOk = 1,
  kAnswerCancel = 2,
  kAnswerAbort = 3,
  kAnswerRetry = 4,
  kAnswerIgnore = 5,
  kAnswerYes = 6,
  kAnswerNo = 7
};

struct MessageRequest {
  std::string text;
  std::string title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  // The answer of the button Enter presses; 0: the first button's.
  int default_answer = 0;
};

// The one rule of every box for Escape and its close box: they answer the box's way out
// (Cancel, Abort), "No" where it leaves everything as it was, or a lone OK. A question in
// which both answers act has none (0): there they do nothing, and a button answers.
int EscapeAnswer(MessageButtons buttons);
// What a box closed without an answer (by the program, not the user) gives: its Escape
// answer, else Cancel, which no question of Yes and No takes for either.
int UnansweredAnswer(MessageButtons buttons);

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Shows a modal box and returns the answer; Esc and the close box answer as EscapeAnswer
  // says.
  virtual int Show(const MessageRequest& request) = 0;

  int Error(const std::string& text, const std::string& title) {
    return Show({text, title, MessageIcon::Exclamation, MessageButtons::Ok});
  }
  int Information(const std::string& text, const std::string& title) {
    return Show({text, title, MessageIcon::Information, MessageButtons::Ok});
  }
  int Question(const std::string& text, const std::string& title, MessageButtons buttons) {
    return Show({text, title, MessageIcon::Question, buttons});
  }
};

// Shows nothing, and answers as a box closed unanswered does (OK for a box with OK alone):
// for a read whose failure the caller leaves unsaid or tells in its own way.
class SilentPresenter final : public MessagePresenter {
 public:
  int Show(const MessageRequest& request) override { return UnansweredAnswer(request.buttons); }
};

// Records each request; answers from a script, then the default answer of the box
// (OK, or Yes for question boxes) unless a fixed fallback is set.
class RecordingPresenter final : public MessagePresenter {
 public:
  int Show(const MessageRequest& request) override;

  void Answer(int answer) { script_.push_back(answer); }
  // The next box is answered as Escape answers it (EscapeAnswer); a box that Escape leaves
  // up takes the answer scripted after it.
  void AnswerEscape() { script_.push_back(kEscape); }
  // Whether Escape left a box up since the last Clear.
  bool EscapeLeftABoxUp() const { return escape_left_up_; }
  void AnswerAlways(int answer) { fallback_ = answer; }
  const std::vector<MessageRequest>& shown() const { return shown_; }
  const MessageRequest& last() const { return shown_.back(); }
  void Clear() {
    shown_.clear();
    escape_left_up_ = false;
  }
  // Called with each request before it is answered (tests can act like a user here).
  std::function<void(const MessageRequest&)> on_show;

 private:
  std::vector<MessageRequest> shown_;
  static constexpr int kEscape = -1;
  std::deque<int> script_;
  int fallback_ = 0;
  bool escape_left_up_ = false;
};

}  // namespace pk
