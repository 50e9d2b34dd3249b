// Pelmora Kastrin 2: builds the program over the real settings, disk and message boxes,
// and runs it.
//   pelmora-kastrin-2 [portfolio file]
#include <QApplication>
#include <QStringList>

#include "app/program.h"
#include "core/ui/program_icon.h"
#include "core/ui/translated_buttons.h"
#include "platform/ui/qt_message_presenter.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/splash_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(
      QString::fromUtf8(pk::kApplicationTitle.data(), pk::kApplicationTitle.size()));
  QApplication::setWindowIcon(pk::ProgramIcon());  // dialogs and boxes as well

  pk::SettingsStore settings(pk::SettingsStore::DefaultPath());
  pk::QtMessagePresenter presenter;
  pk::Program program({settings, pk::DiskFileSystem(), presenter});
  program.State().CommandLine = QApplication::arguments().mid(1).join(' ').toStdString();
  pk::UseTranslatedButtons(presenter, program.State().Language());
  presenter.SetParent(&program.Main());
  // A box shown during start-up is never hidden behind the splash.
  program.Splash().StepAsideFor(presenter);
  return program.Run();
}
