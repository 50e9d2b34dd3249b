// The recording presenter that tests use, and the helpers shared by every presenter.
#include "platform/message_presenter.h"

namespace pk {

int RecordingPresenter::Show(const MessageRequest& request) {
  shown_.push_back(request);
  if (on_show) on_show(request);
  if (!script_.empty()) {
    const int answer = script_.front();
    script_.pop_front();
    return answer;
  }
  if (fallback_ != 0) return fallback_;
  switch (request.buttons) {
    case MessageButtons::YesNo:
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
