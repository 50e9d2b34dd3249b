// The help file: opened with the desktop's viewer when it exists, otherwise a clear message.
#pragma once
#include <QString>
#include <QUrl>
#include <functional>
#include <string>
#include <utility>

#include "platform/message_presenter.h"

namespace pk {

// Hands a file or a web address to the desktop, which opens it with the user's viewer or
// browser; tests hand in their own.
using UrlOpener = std::function<bool(const QUrl&)>;
bool OpenWithDesktop(const QUrl& url);

class HelpService {
 public:
  // An empty `opener` is the desktop's.
  explicit HelpService(MessagePresenter& presenter, UrlOpener opener = {})
      : presenter_(presenter), opener_(opener ? std::move(opener) : UrlOpener(OpenWithDesktop)) {}

  void SetHelpFile(const std::string& path) { help_file_ = path; }
  const std::string& HelpFile() const { return help_file_; }

  // Opens the help file; a missing file shows "file ' <name> ' missing" (no icon, OK, the
  // application title) and returns false.
  bool Open();

 private:
  MessagePresenter& presenter_;
  UrlOpener opener_;
  std::string help_file_;
};

}  // namespace pk
