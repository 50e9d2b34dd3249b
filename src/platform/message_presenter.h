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
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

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
};

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Shows a modal box and returns the answer; closing the box or Esc gives Cancel when
  // the box has a Cancel button.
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

// Shows nothing, and answers as closing the box would (OK for a box with OK alone): for a
// read whose failure the caller leaves unsaid or tells in its own way.
class SilentPresenter final : public MessagePresenter {
 public:
  int Show(const MessageRequest& request) override {
    return request.buttons == MessageButtons::Ok ? kAnswerOk : kAnswerCancel;
  }
};

// Records each request; answers from a script, then the default answer of the box
// (OK, or Yes for question boxes) unless a fixed fallback is set.
class RecordingPresenter final : public MessagePresenter {
 public:
  int Show(const MessageRequest& request) override;

  void Answer(int answer) { script_.push_back(answer); }
  void AnswerAlways(int answer) { fallback_ = answer; }
  const std::vector<MessageRequest>& shown() const { return shown_; }
  const MessageRequest& last() const { return shown_.back(); }
  void Clear() { shown_.clear(); }
  // Called with each request before it is answered (tests can act like a user here).
  std::function<void(const MessageRequest&)> on_show;

 private:
  std::vector<MessageRequest> shown_;
  std::deque<int> script_;
  int fallback_ = 0;
};

}  // namespace pk
