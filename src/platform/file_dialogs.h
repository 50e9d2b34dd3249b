// The open and save file dialogs behind a small interface, so that commands run in tests
// without a user: a Qt implementation (platform/ui) and a scripted one here.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pk {

struct FileDialogRequest {
  std::string Title;
  std::string FilterDescription;  // shown for the one filter, e.g. "Portföljfiler (*.prt)"
  std::string Pattern;            // the filter's pattern, e.g. "*.prt"
  std::string DefaultSuffix;      // appended to a typed name without one, e.g. "prt"
  // The name the dialog opens with (a path opens in its folder); empty: no name, in the
  // folder of the file chosen last. A name is never carried over from an earlier dialog,
  // so that a save cannot be offered another file to write over.
  std::string FileName;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // An existing file chosen by the user; none when the dialog was cancelled or failed.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  // A path to write, an existing file's overwrite confirmed; none when cancelled or failed.
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
};

// For tests: answers from a script (then cancels) and records every request.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  enum class Kind { Open, Save };
  struct Asked {
    Kind kind;
    FileDialogRequest request;
  };

  // The next answer; none cancels.
  void Answer(std::optional<std::string> path) { script_.push_back(std::move(path)); }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  const std::vector<Asked>& asked() const { return asked_; }

 private:
  std::optional<std::string> Next(Kind kind, const FileDialogRequest& request);
  std::deque<std::optional<std::string>> script_;
  std::vector<Asked> asked_;
};

}  // namespace pk
