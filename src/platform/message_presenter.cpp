// The recording presenter that tests use, and the helpers shared by every presenter.
#include "platform/message_presenter.h"

namespace pk {

// Escape answers with the box's way out: Cancel where there is one, Abort for AbortRetryIgnore,
// and No for YesNo. YesNoBothAct gets 0 because both of its answers act, so Escape leaves that box
// up.
int EscapeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return kAnswerOk;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel:
      return kAnswerCancel;
    case MessageButtons::AbortRetryIgnore:
      return kAnswerAbort;
    case MessageButtons::YesNo:
      return kAnswerNo;
    case MessageButtons::YesNoBothAct:
      return 0;
  }
  return 0;
}

int UnansweredAnswer(MessageButtons buttons) {
  const int escape = EscapeAnswer(buttons);
  // For example, YesNoBothAct has an Escape answer of 0, so that box, closed unanswered, gives
  // Cancel (2).
  return escape != 0 ? escape : kAnswerCancel;
}

int RecordingPresenter::Show(const MessageRequest& request) {
  shown_.push_back(request);
  if (on_show) on_show(request);
  while (!script_.empty()) {
    const int answer = script_.front();
    script_.pop_front();
    // A scripted Escape on a box that Escape cannot answer leaves it up: the flag records that,
    // and the loop goes on to the next scripted answer.
    if (answer != kEscape) return answer;
    if (const int escape = EscapeAnswer(request.buttons); escape != 0) return escape;
    escape_left_up_ = true;
  }
  // Once the script is used up, a fallback set by AnswerAlways wins over each box's own default.
  if (fallback_ != 0) return fallback_;
  switch (request.buttons) {
    case MessageButtons::YesNo:
    case MessageButtons::YesNoBothAct:
    case MessageButtons::YesNoCancel:
      return kAnswerYes;
    case MessageButtons::AbortRetryIgnore:
      return kAnswerAbort;
    case MessageButtons::RetryCancel:
      return kAnswerRetry;
    default:
      return kAnswerOk;
  }
}

}  // namespace pk
