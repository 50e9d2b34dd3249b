// The portfolio's file commands on the main window: File › "New portfolio ...", "Open
// portfolio ..." (and Toolbar1 button 2), "Save Portfolio" (and Toolbar1 button 3), "Save
// Portfolio As...", Portfolio › "Lägg till objekt i portfölj", and the portfolio seams of
// the start-up and the exit.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"
#include "portfolio/portfolio_file_commands.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;
class ObjectSelection;
class RecentFilesMenu;
class SelectorLists;

// What the commands reach beyond the main window; everything must outlive them.
struct PortfolioFileCommandsUiParts {
  FileDialogs* Dialogs = nullptr;  // the Open and Save dialogs
  SelectorLists* Selectors = nullptr;
  ObjectSelection* Selection = nullptr;
  RecentFilesMenu* RecentFiles = nullptr;
  std::function<void()> ShowAddInvestToPort;  // "Lägg till objekt i portföljen", modal
  std::function<void()> StoreTrendLines;      // the guarded store of the active chart's lines
  // The chart windows around New and Open: one new window per object selector entry, the
  // cascade without storing it as the chosen arrangement; after Save the open windows
  // stored as "Misc" LastCharts.
  std::function<void()> OpenChartPerObject;
  std::function<void()> CascadeCharts;
  std::function<void()> SaveLastCharts;
};

// Applies what the commands return, and asks their two questions with the main window's
// dialogs.
class PortfolioFileCommandsUi : private PortfolioFileQuestions {
 public:
  // Attaches the five commands of `main`'s command table and fills the portfolio seams of
  // `services` (OpenPortfolioFile, OpenLastPortfolio, OpenRecentPortfolio, SavePortfolio).
  // Everything handed in must outlive it.
  PortfolioFileCommandsUi(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                          ShellServices& services, PortfolioFileCommandsUiParts parts);

  // The controller the menu sequences wrap.
  PortfolioFileCommands& Commands() { return *commands_; }

  // The menu sequences around the controller's commands.
  void NewPortfolio();
  void OpenPortfolio();
  void SavePortfolio();
  void OpenAddObjectToPortfolioForm();
  // The open by path (the start-up's and the command line's): true when it opened.
  bool OpenPortfolioFile(const std::string& path, OtherModeFile other_mode = OtherModeFile::Refuse);

  // The keys of the portfolio menu set that an open enables or disables.
  static const std::vector<QString>& PortfolioMenuKeys();

 private:
  // The one place a command's changes reach the main window.
  void Apply(const PortfolioFilePlan& plan);
  void AddObjects(const PortfolioFilePlan& before) override;
  ReplaceAnswer ReplaceMissingObject(std::int32_t index, const PortfolioFilePlan& before) override;
  // After a confirmed New or Open: button 1 pressed, one chart per object, cascaded.
  void OpenPortfolioCharts();
  void ShowStatus(const std::string& text);

  MainMDI& main_;
  ShellState& state_;
  const ShellEnvironment& env_;
  ShellServices& services_;
  PortfolioFileCommandsUiParts parts_;
  std::unique_ptr<PortfolioFileCommands> commands_;
};

}  // namespace pk
