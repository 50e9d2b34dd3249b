// The help file: opened with the desktop's viewer when it exists, otherwise a clear message.
#pragma once
#include <QString>
#include <string>

#include "platform/message_presenter.h"

namespace pk {

class HelpService {
 public:
  explicit HelpService(MessagePresenter& presenter) : presenter_(presenter) {}

  void SetHelpFile(const std::string& path) { help_file_ = path; }
  const std::string& HelpFile() const { return help_file_; }

  // Opens the help file; a missing file shows "file ' <name> ' missing" (no icon, OK, the
  // application title) and returns false.
  bool Open();

 private:
  MessagePresenter& presenter_;
  std::string help_file_;
};

}  // namespace pk
