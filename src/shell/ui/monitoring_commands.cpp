// The price-monitoring commands of the main window.
#include "shell/ui/monitoring_commands.h"

#include "monitoring/stock_list.h"
#include "monitoring/ui/stock_list_windows.h"
#include "shell/ui/main_mdi.h"

namespace pk {

// Both references and `env_` come from the caller; `env_` is a copy (a plain member, not a
// reference), so the contexts built later point into this object's own environment, not the
// caller's.
MonitoringCommands::MonitoringCommands(MainMDI& main, ShellState& state, const ShellEnvironment& env)
    : main_(main), state_(state), env_(env) {
  // Each handler captures `this`, so running any of these commands calls back into this object.
  main_.Commands().Attach(CommandRowOf("ID_Trigger"), [this] { OpenTriggersForm(); });
  main_.Commands().Attach(CommandRowOf("ID_DayQuotes"), [this] { OpenStockListForm(); });
  main_.Commands().Attach(CommandRowOf("ID_DayQuotesSettings"), [this] { OpenStockListSettingsForm(); });
}

TriggerWindowContext MonitoringCommands::Context() {
  const MetaStockReader* reader = state_.MetaStockReaderHandle.get();
  // The MetaStock source wraps whatever reader `state_` holds and is rebuilt only when that
  // pointer changes. A null reader leaves no source. Repeated calls with the same reader reuse one
  // wrapper, so `Store.MetaStock` in earlier contexts stays valid until the reader changes.
  if (reader != metastock_source_reader_) {
    metastock_source_ = reader ? std::make_unique<MetaStockReaderSource>(*reader) : nullptr;
    metastock_source_reader_ = reader;
  }
  // Every pointer set here aims into `state_`, `env_` or this object, so a context is only usable
  // while those live.
  TriggerWindowContext c;
  c.Settings = &env_.Settings;
  c.Files = &env_.Files;
  c.Messages = {&env_.Presenter, &state_.Language()};
  c.ProgramFolder = state_.Startup.ProgramFolder;
  c.Prices.Store.Files = &env_.Files;
  c.Prices.Store.DataFolder = state_.Startup.DataFolder;
  c.Prices.Store.MetaStockMode = state_.Startup.MetaStockMode;
  c.Prices.Store.MetaStock = metastock_source_.get();
  c.Prices.Objects = &state_.Objects.Objects;
  c.Prices.MetaStockEntries = state_.Objects.MetaStockEntries;
  c.Prices.MetaStockFolders = state_.Startup.MetaStockFolders;
  c.Reader = reader;
  return c;
}

void MonitoringCommands::OpenTriggersForm() {
  // The result is kept in `context_` rather than a local, and `triggers_` is passed along with it.
  context_ = Context();
  pk::OpenTriggersForm(context_, triggers_, &main_);
}

void MonitoringCommands::CheckTriggersAtStartup() {
  context_ = Context();
  pk::CheckTriggersAtStartup(context_, triggers_, &main_);
}

void MonitoringCommands::OpenStockListForm() {
  const Catalogue& catalogue = state_.Objects.Objects;
  LastTwoDaysReader read;
  // In MetaStock mode the two days come through the reader handle, the MetaStock entries and
  // folders. Otherwise a local `PriceStore` on the data folder reads the program's own files.
  if (state_.Startup.MetaStockMode) {
    read = MetaStockLastTwoDays(state_.MetaStockReaderHandle.get(), catalogue,
                                state_.Objects.MetaStockEntries, state_.Startup.MetaStockFolders);
  } else {
    PriceStore store;
    store.Files = &env_.Files;
    store.DataFolder = state_.Startup.DataFolder;
    read = OwnFileLastTwoDays(store, catalogue);
  }
  pk::OpenStockListForm(catalogue, state_.GroupIncludeFlags, read, state_.Language(), &main_);
}

void MonitoringCommands::OpenStockListSettingsForm() {
  StockListSettingsContext c;
  c.Objects = &state_.Objects.Objects;
  c.MetaStockMode = state_.Startup.MetaStockMode;
  c.MetaStockFolders = state_.Startup.MetaStockFolders;
  // The include flags go by address into the settings context, while `OpenStockListForm` is handed
  // `state_.GroupIncludeFlags` directly.
  c.IncludeFlags = &state_.GroupIncludeFlags;
  c.Settings = &env_.Settings;
  c.Messages = {&env_.Presenter, &state_.Language()};
  pk::OpenStockListSettingsForm(c, state_.Language(), &main_);
}

}  // namespace pk
