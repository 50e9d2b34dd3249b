// The recent-files entries of the File menu (mnuMRU): they show the list of the main
// window's state, open a portfolio when chosen, and drop an entry whose file is gone.
#pragma once
#include <QObject>
#include <cstdint>
#include <string>

#include "platform/result.h"
#include "shell/shell_state.h"

class QAction;

namespace pk {

class MainMDI;
class MainWindowLoad;
class SelectorLists;

class RecentFilesMenu final : public QObject {
  Q_OBJECT

 public:
  // A child of `main`; the others must outlive it. Takes the commands of mnuMRU(0..9).
  RecentFilesMenu(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                  const ShellServices& services, SelectorLists& selectors);

  // For the portfolio's open and save: the path on top of the list.
  void AddMRUItem(const std::string& path);
  std::int32_t CheckForDuplicateMRU(const std::string& path) const;
  // The load's reading of the stored list (never fails: what cannot be read is empty).
  void LoadMRUFileList();
  // Writes the list; for the shutdown, and at once after an entry was dropped.
  Status SaveMRUFileList();
  // The choice of entry `index`.
  void mnuMRU_Click(int index);

  // Element `index` (0..9); elements above MRULastIndex are hidden (element 0 shows "No
  // recent files" while the list is empty).
  QAction* Item(int index) const;
  // Shows the list of the state in the menu.
  void Refresh();

 private:
  MainMDI& main_;
  ShellState& state_;
  const ShellEnvironment& env_;
  const ShellServices& services_;
  SelectorLists& selectors_;
};

// Makes the menu and gives the load its reading of the list.
RecentFilesMenu& InstallRecentFiles(MainMDI& main, MainWindowLoad& load, ShellState& state,
                                    const ShellEnvironment& env, const ShellServices& services,
                                    SelectorLists& selectors);

}  // namespace pk
