// The update check at work: the Help menu's "Check For Updates", the automatic check on
// the first tick of the main window's update-check timer, and the updater program
// started as a process (an absolute path and an argument list, never a shell) and
// watched without blocking the window.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/today.h"
#include "shell/shell_state.h"
#include "shell/update_check.h"

namespace pk {

class MainMDI;

// Starts the updater. Tests put a fake in its place.
class UpdaterLauncher {
 public:
  virtual ~UpdaterLauncher() = default;
  // Starts `program` without a window and returns at once; `done` runs from the event
  // loop when it has ended or could not start.
  virtual void StartCheck(const QString& program, const QStringList& arguments,
                          std::function<void(const UpdaterExit&)> done) = 0;
  // Starts `program` in its own window without watching it; false when it did not start.
  virtual bool StartDetached(const QString& program) = 0;
};

// The real one, through QProcess. A check still running when it is destroyed is ended.
class ProcessUpdaterLauncher final : public QObject, public UpdaterLauncher {
  Q_OBJECT

 public:
  using QObject::QObject;
  void StartCheck(const QString& program, const QStringList& arguments,
                  std::function<void(const UpdaterExit&)> done) override;
  bool StartDetached(const QString& program) override;
};

class UpdateChecker final : public QObject {
  Q_OBJECT

 public:
  // A child of `main`; `env` and `launcher` must outlive it. Without a launcher it uses
  // QProcess.
  UpdateChecker(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                UpdaterLauncher* launcher = nullptr);
  ~UpdateChecker() override;

  // Today as a day number; the machine's date unless a test sets another.
  TodayFunction Today;
  // Where the updater is looked for when the program folder setting names no folder:
  // the folder of the running program unless a test sets another.
  std::filesystem::path RunningProgramFolder;

  // True for the automatic check. While a check waits for the updater, the menu item is
  // disabled and no other check starts.
  void CheckForUpdatesCommand(bool automatic);
  bool Waiting() const { return waiting_; }

 private:
  void CheckForUpdates(UpdateMode mode);
  void Finished(UpdateMode mode, const std::string& stored, const QString& updater, const UpdaterExit& exit);
  void SetWaiting(bool waiting);
  void ShowUpdateError();
  void RememberNextCheck(const UpdateOutcome& outcome);

  MainMDI& main_;
  ShellState& state_;
  const ShellEnvironment& env_;
  std::unique_ptr<ProcessUpdaterLauncher> own_launcher_;
  UpdaterLauncher* launcher_;
  bool waiting_ = false;
};

// Makes the checker, attaches "Check For Updates" and fills the main window's first tick.
UpdateChecker& InstallUpdateCheck(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                                  UpdaterLauncher* launcher = nullptr);

}  // namespace pk
