// Start-up settings and data folders.
#include "shell/startup_settings.h"

#include "core/metastock_folders.h"
#include "core/setting_forms.h"

namespace pk {

bool FileExists(const std::string& path, const FileSystem& files) {
  return !path.empty() && files.Exists(path) && !files.IsDirectory(path);
}

bool FolderExists(const std::string& path, const FileSystem& files) {
  return !path.empty() && files.IsDirectory(path);
}

std::string DataFolderFromSetting(std::string_view data_path) {
  std::string folder(data_path);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

StartupSettingsOutcome LoadStartupSettings(ShellState& state, const ShellEnvironment& env) {
  const SettingsStore& store = env.Settings;
  StartupSettings& startup = state.Startup;
  const auto failed = [&env] {
    env.Presenter.Show({std::string(kStartupSettingsFailedText), std::string(kApplicationTitle),
                        MessageIcon::Critical, MessageButtons::Ok});
    return StartupSettingsOutcome::Failed;
  };
  try {
    state.Portfolio.PortfolioOpen = false;
    startup.ProgramFolder = store.Get("Directories", "Path", "Empty");
    // Case counts: "pk" selects MetaStock folders.
    startup.MetaStockMode = store.Get("MISC", "FeedFormat", "PK") != "PK";
    startup.DataFolder = DataFolderFromSetting(store.Get("Directories", "DataPath", "Empty"));

    const bool data_folder_exists = FolderExists(startup.DataFolder, env.Files);
    if (startup.MetaStockMode && data_folder_exists) {
      state.MetaStockReaderHandle = std::make_unique<MetaStockReader>(env.Files);
      startup.MetaStockFolders = FindMetaStockFolders(env.Files, startup.DataFolder);
    }
    if (!data_folder_exists) {
      // The folder looked for, on a line of its own, tells the user what to mend.
      env.Presenter.Show({std::string(kDataFolderMissingText) + "\n" + startup.DataFolder,
                          std::string(kDataFolderMissingTitle), MessageIcon::Exclamation,
                          MessageButtons::Ok});
      return StartupSettingsOutcome::DataFolderMissing;
    }

    state.Parameters.UseGeneralParameters =
        store.Get("Indicator", "UseGeneralIndicatorParameters", "False") == "True";
    startup.UseSavedToolbarSettings =
        ReadSetting(store, "Misc", "UseSavedToolbarSettings", "False", BoolFormText);
    state.Redraw.RecalcNeeded = true;
    if (state.Chart.ActiveChartIndex >= 0 &&
        static_cast<size_t>(state.Chart.ActiveChartIndex) < state.Chart.LabelSets.size())
      state.Chart.LabelSets[static_cast<size_t>(state.Chart.ActiveChartIndex)] = 0;

    // A store the library cannot read leaves the labels in memory only; as before, that
    // result is not acted on here. Both storage modes keep their labels in the one store:
    // MetaStock keys name the security's folder, so they never meet an own file's.
    (void)state.Labels.InitStockLabels(env.Files, startup.ProgramFolder + std::string(kTextLabelsFileName));
  } catch (...) {
    return failed();
  }
  return StartupSettingsOutcome::Loaded;
}

std::string HelpFilePath(std::string_view program_folder) {
  return std::string(program_folder) + std::string(kHelpFileName);
}

void SetHelpFile(ShellState& state) {
  state.Startup.HelpFile = HelpFilePath(state.Startup.ProgramFolder);
}

std::string HelpFileMissingText() {
  return "file ' " + std::string(kHelpFileName) + " ' missing";
}

std::uint8_t ReadByteSetting(const SettingsStore& store, std::string_view section, std::string_view key,
                             std::uint8_t fallback) {
  if (!store.Has(section, key)) return fallback;
  const auto value = WholeText(store.Get(section, key), 0, 255);
  return value ? static_cast<std::uint8_t>(*value) : fallback;
}

}  // namespace pk
