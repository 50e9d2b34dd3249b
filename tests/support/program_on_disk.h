// The whole program over a program folder and a data folder on disk, for window tests that
// need it: settings point at the folders (own files), messages are recorded, the last run
// left no chart window to reopen, the chart windows' timers stay stopped so that tests
// run the tick themselves, and the text question is scripted. Files and web addresses
// handed to the desktop are recorded instead of opened. The automatic update check on the
// main window's first tick finds a fixed today with the next check days away, and an
// updater stand-in that starts nothing: whenever the tick comes, it does nothing.
#pragma once
#include <QCoreApplication>
#include <QList>
#include <QSize>
#include <QTemporaryDir>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/program.h"
#include "core/basic_conversions.h"
#include "core/text_prompt.h"
#include "platform/file_dialogs.h"
#include "platform/message_presenter.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/main_window_load.h"
#include "shell/ui/preferences_dialog.h"
#include "shell/ui/update_check_ui.h"
#include "shell/update_check.h"
#include "support/modal_window.h"
#include "support/must_work.h"

namespace pk::test {

// Records the update checks asked for; none ends, and nothing is started.
class UpdaterStandIn final : public UpdaterLauncher {
 public:
  void StartCheck(const QString& program, const QStringList&,
                  std::function<void(const UpdaterExit&)>) override {
    started << program;
  }
  bool StartDetached(const QString& program) override {
    started << program;
    return false;
  }
  QStringList started;
};

struct ProgramOnDisk {
  // The rig's today, and the next automatic update check three days later.
  static constexpr int kTodayYear = 2024, kTodayMonth = 3, kTodayDay = 12;
  static constexpr const char* kNextUpdate = "20240315";

  // `write_data` fills the data folder before the program is made. `file_seam` is the file
  // seam of the program and of its settings (a test's stand-in over the disk). `boxes` shows
  // the program's messages instead of `presenter` (the real boxes, for a test of them).
  template <class Write>
  explicit ProgramOnDisk(Write write_data, FileSystem& file_seam = DiskFileSystem(),
                         MessagePresenter* boxes = nullptr)
      : files(file_seam),
        message_boxes(boxes != nullptr ? boxes : &presenter),
        settings(WriteFolders(write_data)),
        program(MakeProgram()) {}

  fs::path Folder(const char* name) const { return fs::path(dir.path().toStdString()) / name; }

  // The program's load; a load that stops fails the test.
  void Load() {
    if (!program->Load().Run().completed()) throw std::runtime_error("the load stopped");
  }
  // A start as the user sees it: the load, then the main window shown at `size` and its
  // first activation run, in the program's order.
  void StartShown(QSize size) {
    program->Main().resize(size);
    Load();
    program->Main().show();
    program->Main().Activate();
    QCoreApplication::processEvents();
  }
  // The last run left no chart windows list at all: the first start's chart window opens.
  void MakeFirstStart() { fs::remove(Folder("program") / "LastState.csv"); }

  // The next start of the program: the old one goes, the settings are read again from
  // the file, and a new program is made over the same folders.
  void Restart() {
    program.reset();
    settings = std::make_unique<SettingsStore>(Folder("settings.ini"), files);
    program = MakeProgram();
  }

  FileSystem& files;
  QTemporaryDir dir;
  RecordingPresenter presenter;
  MessagePresenter* message_boxes;  // `presenter` unless the test handed in its own
  ScriptedTextPrompt prompt;        // the text tool's question
  QList<QUrl> opened_urls;
  ScriptedFileDialogs file_dialogs;       // the portfolio's Open and Save dialogs
  bool use_qt_file_dialogs = false;       // Qt's own instead, from the next Restart
  PrintDialogs* print_dialogs = nullptr;  // the print dialogs; Qt's own when empty (next Restart)
  UpdaterStandIn updater;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<Program> program;

 private:
  template <class Write>
  std::unique_ptr<SettingsStore> WriteFolders(Write write_data) {
    fs::create_directories(Folder("data"));
    fs::create_directories(Folder("program"));
    write_data(Folder("data"));
    // The last run left no chart window to reopen, so a test opens its own.
    std::ofstream(Folder("program") / "LastState.csv");
    auto store = std::make_unique<SettingsStore>(Folder("settings.ini"), files);
    test::MustWork(store->Save("Directories", "Path", Folder("program").string() + "/"));
    test::MustWork(store->Save("Directories", "DataPath", Folder("data").string()));
    test::MustWork(store->Save("MISC", "FeedFormat", "PK"));
    test::MustWork(store->Save(kNextUpdateSection, kNextUpdateKey, kNextUpdate));
    return store;
  }
  std::unique_ptr<Program> MakeProgram() {
    auto made = std::make_unique<Program>(Environment());
    made->UpdateCheck().Today = [] { return DateSerial(kTodayYear, kTodayMonth, kTodayDay); };
    return made;
  }
  ProgramEnvironment Environment() {
    ProgramEnvironment env{*settings, files, *message_boxes};
    env.ChartTimers = false;
    env.Prompt = &prompt;
    env.Dialogs = use_qt_file_dialogs ? nullptr : &file_dialogs;
    env.Printing = print_dialogs;
    env.Updater = &updater;
    env.Opener = [this](const QUrl& url) {
      opened_urls << url;
      return true;
    };
    return env;
  }
};

// Arkiv → Inställningar, the language chosen, OK.
inline void ChooseLanguage(MainMDI& main, std::uint8_t language) {
  WhenModal<Frm_PrefNew>([language](Frm_PrefNew* d) {
    d->LanguageOption(language)->setChecked(true);
    d->cbOk->click();
  });
  main.Commands().Action("ID_Settings")->trigger();
}

}  // namespace pk::test
