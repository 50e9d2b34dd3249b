// The preference keys as start-up reads them (the parameter mode with the cycle length and
// the chart at start-up, the error messages, the saved toolbars), the preferences' OK that
// writes them, and a second start that must read the same values back.
#include "fuzz_input.h"
#include "indicators/parameter_stores.h"
#include "platform/message_presenter.h"
#include "shell/preferences.h"
#include "shell/startup_settings.h"

namespace {

struct Preferences {
  pk::ParameterState parameters;
  bool errors = false;
  bool toolbars = false;
};

Preferences Read(const pk::SettingsStore& store, const pk::WorkspaceState& workspace) {
  using namespace pk;
  Preferences p;
  RecordingPresenter presenter;
  const LanguageState language;
  LoadIndicatorParameterMode(p.parameters, store, workspace, 1, {&presenter, &language});
  p.errors = store.Get("ErrorHandling", "ShowIndicatorErrorMessage", "False") == "True";
  p.toolbars = store.Get("Misc", "UseSavedToolbarSettings", "False") == "True";
  (void)ReadByteSetting(store, "Indicator", "ShowGraphAtStartup", 1);
  (void)ReadByteSetting(store, "Misc", "Lang", 1);
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  fuzz::SettingsInput input({data, size});
  SettingsStore& store = input.Store();
  WorkspaceState workspace;
  workspace.Workspace.push_back(FreshWorkspaceRecord("ABJ"));
  const Preferences first = Read(store, workspace);
  const std::string typed = std::to_string(first.parameters.CycleLength);
  (void)SteppedCycleLength(typed, 1);
  (void)SteppedCycleLength(typed, -1);
  Preferences applied = first;
  applied.parameters.CycleLength = AppliedCycleLength(typed);
  (void)StoredDataPath(store.Get("Directories", "DataPath", ""));
  if (!SavePreferenceKeys(store, applied.parameters, applied.errors, applied.toolbars).ok()) return 0;
  const Preferences again = Read(store, workspace);
  if (again.parameters.CycleLength != applied.parameters.CycleLength ||
      again.parameters.GraphAtStartup != (applied.parameters.GraphAtStartup == 1 ? 1 : 0) ||
      again.parameters.UseGeneralParameters != applied.parameters.UseGeneralParameters ||
      again.errors != applied.errors || again.toolbars != applied.toolbars)
    __builtin_trap();
  return 0;
}
