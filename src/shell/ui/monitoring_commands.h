// The main window's price-monitoring commands: the alert list (ID_Trigger with Toolbar1
// button 12), the day-quotes list (ID_DayQuotes) and its group settings
// (ID_DayQuotesSettings), and the alert check at start-up.
#pragma once
#include <memory>

#include "core/metastock_prices.h"
#include "core/trigger_file.h"
#include "monitoring/ui/trigger_windows.h"
#include "shell/shell_state.h"

namespace pk {

class MainMDI;

class MonitoringCommands {
 public:
  // Attaches the three commands of `main`'s command table. Everything handed in must
  // outlive this object.
  MonitoringCommands(MainMDI& main, ShellState& state, const ShellEnvironment& env);

  // Each translates its window with TranslateForm and shows it modally.
  void OpenTriggersForm();
  void OpenStockListForm();
  void OpenStockListSettingsForm();
  // The ShellServices step of the main window's load.
  void CheckTriggersAtStartup();

  const TriggerTable& Triggers() const { return triggers_; }

 private:
  // Made anew at each use: the catalogue and the folders are filled after this object.
  TriggerWindowContext Context();

  MainMDI& main_;
  ShellState& state_;
  ShellEnvironment env_;
  TriggerTable triggers_ = TriggerTable(1);  // the alerts, read from the file at each use
  std::unique_ptr<MetaStockReaderSource> metastock_source_;
  const MetaStockReader* metastock_source_reader_ = nullptr;
  TriggerWindowContext context_;
};

}  // namespace pk
