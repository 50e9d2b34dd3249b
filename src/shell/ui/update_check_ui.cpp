// The update check's menu command, timer tick and process.
#include "shell/ui/update_check_ui.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>

#include "core/messages.h"
#include "core/translation.h"
#include "shell/ui/main_mdi.h"

namespace pk {

void ProcessUpdaterLauncher::StartCheck(const QString& program, const QStringList& arguments,
                                        std::function<void(const UpdaterExit&)> done) {
  // The process is a child of the launcher, so it goes away with the launcher. All three standard
  // streams point at the null device, so the updater can neither wait for input nor fill an unread
  // pipe.
  auto* process = new QProcess(this);
  process->setProgram(program);
  process->setArguments(arguments);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // `done` runs once: a failed start reports an error and no end.
  auto report = std::make_shared<std::function<void(const UpdaterExit&)>>(std::move(done));
  // finish is shared by both signal handlers. It always schedules the process for deletion, but it
  // calls `done` only if the function has not been taken yet. The function is moved out and
  // cleared before the call, so a second signal, or a re-entrant one during the call, finds it
  // empty and does nothing.
  const auto finish = [process, report](const UpdaterExit& exit) {
    process->deleteLater();
    if (!*report) return;
    const auto call = std::move(*report);
    *report = nullptr;
    call(exit);
  };
  connect(process, &QProcess::finished, this, [finish](int code, QProcess::ExitStatus status) {
    // A normal end reports (started, not crashed, code). A crash also arrives here, with the crash
    // flag set.
    finish({true, status == QProcess::CrashExit, code});
  });
  connect(
      process, &QProcess::errorOccurred, this,
      [finish](QProcess::ProcessError error) {
        // Only FailedToStart is handled here. Other errors, such as a crash, are followed by
        // finished, which reports them. The connection is queued because the failure can be
        // signalled from inside start(); queuing makes `done` run from the event loop after
        // StartCheck has returned.
        if (error == QProcess::FailedToStart) finish({false, false, 0});
      },
      Qt::QueuedConnection);
  process->start();
}

// The updater starts with no arguments and is not watched. The local QProcess can die on return
// without affecting the started program.
bool ProcessUpdaterLauncher::StartDetached(const QString& program) {
  QProcess process;
  process.setProgram(program);
  return process.startDetached();
}

UpdateChecker::UpdateChecker(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                             UpdaterLauncher* launcher)
    : QObject(&main), main_(main), state_(state), env_(env), launcher_(launcher) {
  // Without a given launcher, the checker creates its own and owns it through own_launcher_.
  // launcher_ then points at it.
  if (!launcher_) {
    own_launcher_ = std::make_unique<ProcessUpdaterLauncher>();
    launcher_ = own_launcher_.get();
  }
  // These are public defaults set at construction. A caller can replace them afterwards, before
  // any check runs.
  Today = MachineToday;
  RunningProgramFolder = QCoreApplication::applicationDirPath().toStdString();
}

UpdateChecker::~UpdateChecker() = default;

void UpdateChecker::CheckForUpdatesCommand(bool automatic) {
  CheckForUpdates(automatic ? UpdateMode::Automatic : UpdateMode::Manual);
}

void UpdateChecker::CheckForUpdates(UpdateMode mode) {
  // One wait watches one updater.
  if (waiting_) return;
  // The stored next-check day is read fresh on every call. It is handed on unchanged to
  // ActOnUpdaterExit and, through the lambda, to Finished.
  const std::string stored = env_.Settings.Get(kNextUpdateSection, kNextUpdateKey, kNextUpdateDefault);
  if (mode == UpdateMode::Automatic && !AutomaticCheckDue(stored, Today())) return;
  const auto updater = FindUpdater(state_.Startup.ProgramFolder, RunningProgramFolder);
  if (!updater) {
    // Most installations have no updater: the automatic check stays quiet and waits as
    // after a "no update" answer; only the user's own check says it is missing.
    if (mode == UpdateMode::Automatic) {
      // A missing updater on the automatic path is treated like an exit code of 0. The same
      // decision logic then computes and saves the next check day.
      const UpdateOutcome outcome = ActOnUpdaterExit(mode, 0, stored, Today());
      RememberNextCheck(outcome);
      return;
    }
    env_.Presenter.Show(
        {UpdaterMissingText(), std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
    return;
  }
  const QString program = QString::fromStdString(updater->string());
  QStringList arguments;
  for (std::string_view argument : kUpdateCheckArguments)
    arguments << QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size()));
  // Waiting is set before StartCheck. A launcher that calls `done` synchronously, such as a fake,
  // still sees the flag set and then cleared, in that order.
  SetWaiting(true);
  // `mode`, `stored` and `program` are copied into the callback, so Finished sees the values from
  // when the check began.
  launcher_->StartCheck(program, arguments, [this, mode, stored, program](const UpdaterExit& exit) {
    SetWaiting(false);
    Finished(mode, stored, program, exit);
  });
}

void UpdateChecker::Finished(UpdateMode mode, const std::string& stored, const QString& updater,
                             const UpdaterExit& exit) {
  // The next check day is saved first, whichever reply follows.
  const UpdateOutcome outcome = ActOnUpdaterExit(mode, UpdaterExitCode(exit), stored, Today());
  RememberNextCheck(outcome);
  const Messenger messenger{&env_.Presenter, &state_.Language()};
  switch (outcome.reply) {
    case UpdateReply::Nothing:
      return;
    case UpdateReply::NoUpdate:
      ShowInfoMessage(messenger, "För närvarande finns inga tillgängliga uppdateringar");
      return;
    case UpdateReply::Error:
      ShowUpdateError();
      return;
    case UpdateReply::Offer: {
      const LanguageState& language = state_.Language();
      // Only the two sentence pieces are translated. The program title between them stays as it
      // is.
      const std::string text = TranslateText("Det finns en ny version av", language) + " " +
                               std::string(kApplicationTitle) + ", " +
                               TranslateText("Vill du uppdatera?", language);
      const int answer = env_.Presenter.Show(
          {text, TranslateText("Uppdatera", language), MessageIcon::None, MessageButtons::YesNo});
      // Only a Yes answer starts the updater. If it fails to start, the same error box as for a
      // failed check is shown.
      if (answer == kAnswerYes && !launcher_->StartDetached(updater)) ShowUpdateError();
      return;
    }
  }
}

// The day of the next automatic check. A failed write only brings the check back at the
// next start, which is nothing to interrupt the user for.
void UpdateChecker::RememberNextCheck(const UpdateOutcome& outcome) {
  if (outcome.next_update) (void)env_.Settings.Save(kNextUpdateSection, kNextUpdateKey, *outcome.next_update);
}

void UpdateChecker::ShowUpdateError() {
  ShowErrorMessage({&env_.Presenter, &state_.Language()},
                   "Det uppstod ett problem vid uppdateringen. Vänligen försök senare.");
}

void UpdateChecker::SetWaiting(bool waiting) {
  waiting_ = waiting;
  // While waiting, the menu command is disabled. This matches the early return in CheckForUpdates,
  // so a second check cannot start.
  main_.Commands().SetEnabled("ID_CheckForUpdates", !waiting);
}

UpdateChecker& InstallUpdateCheck(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                                  UpdaterLauncher* launcher) {
  // The checker is parented to `main` by its constructor, so the main window owns and deletes it.
  // Both lambdas hold the raw pointer.
  auto* checker = new UpdateChecker(main, state, env, launcher);
  // The menu command runs a manual check, while the timer slot below runs the automatic one.
  main.Commands().Attach("ID_CheckForUpdates", [checker] { checker->CheckForUpdatesCommand(false); });
  main.Slots().UpdateCheck = [checker] { checker->CheckForUpdatesCommand(true); };
  return *checker;
}

}  // namespace pk
