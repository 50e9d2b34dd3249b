// The portfolio's file commands wired to the main window's parts.
#include "shell/ui/portfolio_file_commands_ui.h"

#include <QLabel>
#include <cstdint>
#include <utility>

#include "core/messages.h"
#include "core/translation.h"
#include "portfolio/ui/frm_replace.h"
#include "shell/held_redraws.h"
#include "shell/object_selection.h"
#include "shell/recent_files.h"
#include "shell/selector_lists.h"
#include "shell/ui/close_all_child_forms.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/recent_files_menu.h"

namespace pk {

const std::vector<QString>& PortfolioFileCommandsUi::PortfolioMenuKeys() {
  static const std::vector<QString> keys = {
      "ID_SavePortfolio", "ID_SavePortfolioAs", "ID_StockTransaction",    "ID_DepositWithdrawal",
      "ID_Dividend",      "ID_Report",          "ID_AddObjectToPortfolio"};
  return keys;
}

PortfolioFileCommandsUi::PortfolioFileCommandsUi(MainMDI& main, ShellState& state,
                                                 const ShellEnvironment& env, ShellServices& services,
                                                 PortfolioFileCommandsUiParts parts)
    : main_(main), state_(state), env_(env), services_(services), parts_(std::move(parts)) {
  PortfolioFileContext context;
  context.Portfolio = &state_.Portfolio;
  context.Objects = &state_.Objects;
  context.MetaStockFolders = &state_.Startup.MetaStockFolders;
  context.MetaStockMode = &state_.Startup.MetaStockMode;
  context.Files = &env_.Files;
  context.Dialogs = parts_.Dialogs;
  context.Questions = this;
  context.Messages = {&env_.Presenter, &state_.Language()};
  commands_ = std::make_unique<PortfolioFileCommands>(std::move(context));

  // Toolbar1 button 1 is the object picker's, so New is attached to its menu item alone;
  // button 2 opens without the menu item's chart windows.
  CommandTable& table = main_.Commands();
  PortfolioFileCommands& c = *commands_;
  table.Attach("ID_NewPortfolio", [this] { NewPortfolio(); });
  table.Attach("ID_OpenPortfolio", [this] { OpenPortfolio(); });
  table.Attach("Toolbar1.2", [this, &c] { Apply(c.OpenPortfolio().plan); });
  for (const char* key : {"ID_SavePortfolio", "Toolbar1.3"}) table.Attach(key, [this] { SavePortfolio(); });
  table.Attach("ID_SavePortfolioAs", [this, &c] { Apply(c.SavePortfolioAs().plan); });
  table.Attach("ID_AddObjectToPortfolio", [this] { OpenAddObjectToPortfolioForm(); });

  services_.OpenPortfolioFile = [this](const std::string& path) { (void)OpenPortfolioFile(path); };
  services_.OpenLastPortfolio = [this](const std::string& path) {
    (void)OpenPortfolioFile(path, OtherModeFile::RefuseKeepingPath);
  };
  services_.OpenRecentPortfolio = [this, &c](const std::string& path) {
    const PortfolioFileOutcome opened = c.OpenRecentPortfolio(path);
    Apply(opened.plan);
    return opened.done;
  };
  // The exit question shows a failure itself.
  services_.SavePortfolio = [this, &c] {
    PortfolioSaveReport report = c.SavePortfolio(SaveFailureReport::ToCaller);
    Apply(report.plan);
    const PortfolioSaveResult result =
        report.status == PortfolioSaveStatus::Saved       ? PortfolioSaveResult::Saved
        : report.status == PortfolioSaveStatus::Cancelled ? PortfolioSaveResult::Cancelled
                                                          : PortfolioSaveResult::Failed;
    return PortfolioSaveOutcome{result, std::move(report.message)};
  };
}

namespace {

// The selection's chart redraws, held while a portfolio command may yet close the chart
// windows: a window about to close is not drawn on the new portfolio's objects. When the
// windows stay, the last redraw asked for is made then.
using HeldChartRedraws = HeldRedraws<std::int32_t>;

HeldChartRedraws::Redraw* ChartRedrawOf(ObjectSelection* selection) {
  return selection != nullptr ? &selection->Services().RedrawChart : nullptr;
}

HeldChartRedraws::Missed WhenWindowsStay(bool windows_stay) {
  return windows_stay ? HeldChartRedraws::Missed::Made : HeldChartRedraws::Missed::Dropped;
}

}  // namespace

// The flags are cleared before as well: a picker's OK or button 2's open outside these
// sequences leaves them set, and a later cancelled New or Open must not go on.
void PortfolioFileCommandsUi::NewPortfolio() {
  bool& confirmed = state_.MainWindow.okClicked;
  confirmed = false;
  HeldChartRedraws held(ChartRedrawOf(parts_.Selection));
  Apply(commands_->CreateNewPortfolio().plan);
  held.Release(WhenWindowsStay(!confirmed));
  if (!confirmed) return;
  CloseAllChildForms(main_, *main_.MdiArea());
  main_.SetPosition(Selector::Group, GroupEntry::kPortfolio);
  OpenPortfolioCharts();
  confirmed = false;
}

void PortfolioFileCommandsUi::OpenPortfolio() {
  bool& chosen = state_.MainWindow.open_Ok_Click;
  chosen = false;
  HeldChartRedraws held(ChartRedrawOf(parts_.Selection));
  Apply(commands_->OpenPortfolio().plan);
  if (!chosen) return;
  // The group first, then the windows: the opposite order of New.
  main_.SetPosition(Selector::Group, GroupEntry::kPortfolio);
  held.Release(WhenWindowsStay(false));
  CloseAllChildForms(main_, *main_.MdiArea());
  OpenPortfolioCharts();
  chosen = false;
}

void PortfolioFileCommandsUi::OpenPortfolioCharts() {
  main_.Commands().SetChecked("Toolbar2.1", true);
  if (parts_.OpenChartPerObject) parts_.OpenChartPerObject();
  if (parts_.CascadeCharts) parts_.CascadeCharts();
}

void PortfolioFileCommandsUi::SavePortfolio() {
  Apply(commands_->SavePortfolio().plan);
  if (parts_.SaveLastCharts) parts_.SaveLastCharts();
}

void PortfolioFileCommandsUi::OpenAddObjectToPortfolioForm() {
  PortfolioState& portfolio = state_.Portfolio;
  if (!portfolio.PortfolioOpen) {
    // Only the status text is translated: the name stays the untitled state that Save
    // recognises, so Save asks for a file name in every language.
    ShowStatus(TranslateText(PortfolioFileName::kUntitledStatus, state_.Language()));
    portfolio.FileName = PortfolioFileName::Untitled();
    portfolio.PortfolioOpen = true;
  }
  if (parts_.ShowAddInvestToPort) parts_.ShowAddInvestToPort();
}

void PortfolioFileCommandsUi::ShowStatus(const std::string& text) {
  if (QLabel* panel = main_.StatusPanel(1)) panel->setText(QString::fromStdString(text));
}

bool PortfolioFileCommandsUi::OpenPortfolioFile(const std::string& path, OtherModeFile other_mode) {
  const PortfolioFileOutcome opened = commands_->OpenPortfolioFile(path, other_mode);
  Apply(opened.plan);
  return opened.done;
}

void PortfolioFileCommandsUi::Apply(const PortfolioFilePlan& plan) {
  if (plan.Status) ShowStatus(*plan.Status);
  RecentFilesMenu* recent = parts_.RecentFiles;
  if (plan.SavedPath && recent) recent->AddMRUItem(*plan.SavedPath);
  if (plan.StoreTrendLines && parts_.StoreTrendLines) parts_.StoreTrendLines();
  if (plan.OpenFileChosen) state_.MainWindow.open_Ok_Click = true;
  if (plan.PortfolioObjectsChanged && parts_.Selection) parts_.Selection->PortfolioObjectsChanged();
  if (plan.PortfolioMenu)
    for (const QString& key : PortfolioMenuKeys()) main_.Commands().SetEnabled(key, *plan.PortfolioMenu);
  if (plan.CloseReport && services_.CloseReport) services_.CloseReport();
  if (plan.OpenedPath && recent && recent->CheckForDuplicateMRU(*plan.OpenedPath) == -1)
    recent->AddMRUItem(*plan.OpenedPath);
  if (plan.ShowPortfolioObjects && parts_.Selectors)
    ShowPortfolioObjects(state_.Portfolio, *parts_.Selectors);
}

void PortfolioFileCommandsUi::AddObjects(const PortfolioFilePlan& before) {
  Apply(before);
  if (parts_.ShowAddInvestToPort) parts_.ShowAddInvestToPort();
}

ReplaceAnswer PortfolioFileCommandsUi::ReplaceMissingObject(std::int32_t, const PortfolioFilePlan& before) {
  Apply(before);
  const Result<std::vector<std::string>> entries =
      ReplaceListEntries(state_.Objects, state_.Startup.MetaStockMode, state_.MetaStockReaderHandle.get(),
                         state_.Startup.MetaStockFolders);
  // A folder the reader cannot list is reported; the dialog still asks, so the check ends.
  if (!entries.ok())
    ShowErrorMessage(
        {&env_.Presenter, &state_.Language()},
        std::to_string(static_cast<int>(entries.status().code())) + "\n" + entries.status().message());
  return ShowReplaceDialog(entries.ok() ? *entries : std::vector<std::string>{}, state_.Language(), &main_);
}

}  // namespace pk
