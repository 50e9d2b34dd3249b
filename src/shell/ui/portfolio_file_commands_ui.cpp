// The portfolio's file commands wired to the main window's parts.
#include "shell/ui/portfolio_file_commands_ui.h"

#include <QLabel>

#include "core/messages.h"
#include "portfolio/ui/frm_replace.h"
#include "shell/object_selection.h"
#include "shell/recent_files.h"
#include "shell/ui/main_mdi.h"
#include "shell/ui/recent_files_menu.h"

namespace pk {

const std::vector<QString>& PortfolioFileCommandsUi::PortfolioMenuKeys() {
  static const std::vector<QString> keys = {"ID_SavePortfolio", "ID_SavePortfolioAs", "ID_StockTransaction",
                                            "ID_DepositWithdrawal", "ID_Dividend", "ID_Report",
                                            "ID_AddObjectToPortfolio"};
  return keys;
}

PortfolioFileCommandsUi::PortfolioFileCommandsUi(MainMDI& main, ShellState& state, const ShellEnvironment& env,
                                                 ShellServices& services, PortfolioFileCommandsUiParts parts)
    : main_(main), state_(state), env_(env), services_(services), parts_(std::move(parts)) {
  PortfolioFileContext context;
  context.Portfolio = &state_.Portfolio;
  context.Objects = &state_.Objects;
  context.MetaStockMode = &state_.Startup.MetaStockMode;
  context.Files = &env_.Files;
  context.Dialogs = parts_.Dialogs;
  context.Messages = {&env_.Presenter, &state_.Language()};
  context.Hooks = Hooks();
  commands_ = std::make_unique<PortfolioFileCommands>(std::move(context));

  // Toolbar1 button 1 is the object picker's, so New is attached to its menu item alone.
  CommandTable& table = main_.Commands();
  PortfolioFileCommands& c = *commands_;
  table.Attach("ID_NewPortfolio", [&c] { c.CreateNewPortfolio(); });
  for (const char* key : {"ID_OpenPortfolio", "Toolbar1.2"}) table.Attach(key, [&c] { c.OpenPortfolio(); });
  for (const char* key : {"ID_SavePortfolio", "Toolbar1.3"}) table.Attach(key, [&c] { c.SavePortfolio(); });
  table.Attach("ID_SavePortfolioAs", [&c] { c.SavePortfolioAs(); });

  services_.OpenPortfolioFile = [&c](const std::string& path) { c.OpenPortfolioFile(path); };
  // The exit question shows a failure itself.
  services_.SavePortfolio = [&c] {
    PortfolioSaveReport report = c.SavePortfolio(SaveFailureReport::ToCaller);
    const PortfolioSaveResult result = report.status == PortfolioSaveStatus::Saved       ? PortfolioSaveResult::Saved
                                       : report.status == PortfolioSaveStatus::Cancelled ? PortfolioSaveResult::Cancelled
                                                                                          : PortfolioSaveResult::Failed;
    return PortfolioSaveOutcome{result, std::move(report.message)};
  };
}

PortfolioFileHooks PortfolioFileCommandsUi::Hooks() {
  PortfolioFileHooks h;
  h.ShowStatus = [this](const std::string& text) {
    if (QLabel* panel = main_.StatusPanel(1)) panel->setText(QString::fromStdString(text));
  };
  h.EnablePortfolioMenu = [this](bool enabled) {
    for (const QString& key : PortfolioMenuKeys()) main_.Commands().SetEnabled(key, enabled);
  };
  h.ShowAddInvestToPort = parts_.ShowAddInvestToPort;
  if (RecentFilesMenu* mru = parts_.RecentFiles) {
    h.CheckForDuplicateMRU = [mru](const std::string& path) { return mru->CheckForDuplicateMRU(path); };
    h.AddMRUItem = [mru](const std::string& path) { mru->AddMRUItem(path); };
  }
  h.OpenFileChosen = [this] { state_.MainWindow.open_Ok_Click = true; };
  if (SelectorLists* selectors = parts_.Selectors)
    h.ShowPortfolioObjects = [this, selectors] { ShowPortfolioObjects(state_.Portfolio, *selectors); };
  if (ObjectSelection* selection = parts_.Selection)
    h.PortfolioObjectsChanged = [selection] { selection->PortfolioObjectsChanged(); };
  h.CloseReport = [this] {
    if (services_.CloseReport) services_.CloseReport();
  };
  h.StoreTrendLines = parts_.StoreTrendLines;
  h.ReplaceMissingObject = [this](std::int32_t index) { return ReplaceMissingObject(index); };
  return h;
}

ReplaceAnswer PortfolioFileCommandsUi::ReplaceMissingObject(std::int32_t) {
  const Result<std::vector<std::string>> entries =
      ReplaceListEntries(state_.Objects, state_.Startup.MetaStockMode, state_.MetaStockReaderHandle.get(),
                         state_.Startup.MetaStockFolders);
  // A folder the reader cannot list is reported; the dialog still asks, so the check ends.
  if (!entries.ok())
    ShowErrorMessage({&env_.Presenter, &state_.Language()},
                     std::to_string(static_cast<int>(entries.status().code())) + "\n" + entries.status().message());
  return ShowReplaceDialog(entries.ok() ? *entries : std::vector<std::string>{}, state_.Language(), &main_);
}

}  // namespace pk
