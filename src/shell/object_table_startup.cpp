// The object table and the selectors at start-up.
#include "shell/object_table_startup.h"

#include "core/basic_conversions.h"
#include "core/catalogue.h"
#include "core/metastock_folders.h"
#include "core/text_codec.h"
#include "core/translation.h"
#include "indicators/parameter_stores.h"
#include "shell/startup_settings.h"

namespace pk {

namespace {

Messenger MessagesOf(ShellState& state, const ShellEnvironment& env) {
  return {&env.Presenter, &state.Language()};
}

// A plain box: no icon, an OK button and the application title as caption.
void ShowPlainBox(const ShellEnvironment& env, const std::string& text) {
  env.Presenter.Show({text, std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
}

// `text` with every occurrence of `part` removed.
std::string RemoveAll(std::string text, const std::string& part) {
  // An empty `part` would be found again at the same place on every pass and erase nothing, so the
  // loop would never end. The search resumes at `at` because erasing shifts the rest left, so
  // matches that the removal itself creates there are kept: removing "ab" from "aabb" erases at 1
  // and leaves "ab".
  if (part.empty()) return text;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
  return text;
}

}  // namespace

// The table is reset to the larger of the active and last chart index, the tool mode goes back to
// none, and the line items are hidden only when that service is set.
void ResetChartTools(ShellState& state, const ObjectSelectionServices& services) {
  ResetTrendLineTable(state.Runtime.TrendLines.Table,
                      std::max(state.Chart.ActiveChartIndex, state.Chart.LastChartIndex));
  state.Runtime.ToolMode = kToolModeNone;
  if (services.HideTrendLineControls) services.HideTrendLineControls();
}

std::string InitInvestmentArrayFailureText(int line, int j) {
  return "InitInvestmentArray - " + std::to_string(line) + " - i " + std::to_string(j);
}

// In own-file mode the object info file is descrambled only when it was read; a failed read still
// returns Done. In MetaStock mode the catalogue is built from the folders, and any exception shows
// the failure box and ends the program.
StepResult InitInvestmentArray(ShellState& state, const ShellEnvironment& env) {
  ObjectState& objects = state.Objects;
  Catalogue& catalogue = objects.Objects;
  if (!state.Startup.MetaStockMode) {
    const fs::path path = fs::path(state.Startup.DataFolder) / kObjectInfoFileName;
    if (ReadObjectInfoFile(env.Files, path, catalogue, MessagesOf(state, env)).ok())
      DescrambleObjectInfo(catalogue);
    return StepResult::Done;
  }

  // A progress marker for the failure box: each value records the last step reached before a
  // throw.
  int line = 40;
  // Within a folder, j is the position of the name being added. After a folder finishes it holds
  // that folder's name count.
  int j = 0;  // the name counter keeps its last value from folder to folder
  try {
    // Slot 0 of both lists is an empty placeholder, so catalogue, entry and workspace indices run
    // from 1; `i` counts objects over all folders.
    std::vector<InvestInfo> array(1);
    std::vector<std::string> entries = {""};
    std::int32_t i = 0;
    line = 50;
    const std::vector<fs::path>& folders = state.Startup.MetaStockFolders;
    // `g` is the folder's 1-based place in MetaStockFolders and becomes the group number. A
    // missing folder is skipped but keeps its number: with the first folder missing, the second
    // folder's objects still get group 2.
    for (size_t g = 1; g <= folders.size(); ++g) {
      line = 60;
      const std::string folder = folders[g - 1].string();
      if (!FolderExists(folder, env.Files)) continue;
      line = 70;
      const MetaStockReader* reader = state.MetaStockReaderHandle.get();
      // A missing reader or a failed read is thrown, so the catch below reports it and the program
      // ends.
      if (reader == nullptr) throw std::runtime_error("no MetaStock reader");
      auto names = reader->ReadStockItem(folder);
      if (!names.ok()) throw std::runtime_error(names.status().message());
      line = 80;
      array.reserve(array.size() + names->size());
      line = 90;
      entries.reserve(entries.size() + names->size());
      line = 100;
      const int count = static_cast<int>(names->size());
      for (j = 0; j < count; ++j) {
        line = 110;
        ++i;
        const std::string& name = (*names)[static_cast<size_t>(j)];
        line = 150;
        array.push_back({FixedText(folder, kFixedNameLength), FixedText(name, kFixedNameLength),
                         static_cast<std::int32_t>(g)});
        line = 140;
        entries.push_back(MetaStockEntryText(folder, name));
        line = 160;
      }
      line = 170;
      catalogue.InvestmentCount = i;
      line = 180;
    }
    // The array and entries replace the catalogue's only after every folder was read, so a throw
    // leaves the earlier ones in place.
    line = 200;
    catalogue.InvestmentArray = std::move(array);
    catalogue.InvestmentCount = i;
    objects.MetaStockEntries = std::move(entries);
  } catch (...) {
    ShowPlainBox(env, InitInvestmentArrayFailureText(line, j));
    return StepResult::EndProgram;
  }
  return StepResult::Done;
}

// Names are the display names of catalogue entries 1..InvestmentCount in catalogue order. `at`
// throws when the array holds fewer entries than that count. The workspace file is chosen by
// storage mode and data folder; a load failure shows a box and ends the program.
StepResult LoadWorkspaceStep(ShellState& state, const ShellEnvironment& env, SplashProgress* progress) {
  const Catalogue& catalogue = state.Objects.Objects;
  std::vector<std::string> names;
  for (std::int32_t k = 1; k <= catalogue.InvestmentCount; ++k)
    names.push_back(catalogue.InvestmentArray.at(static_cast<size_t>(k)).DisplayName);
  const StartupSettings& startup = state.Startup;
  const WorkspaceFileChoice file = ChooseWorkspaceFile(
      env.Files, startup.ProgramFolder, WorkspaceFolderKey(startup.MetaStockMode, startup.DataFolder), names);
  TakeWorkspaceFile(state.Workspace, env.Files, startup.ProgramFolder, file);
  const auto failed = LoadWorkspaceFile(state.Workspace, env.Files, state.Startup.ProgramFolder, names,
                                        MessagesOf(state, env), progress);
  if (!failed) return StepResult::Done;
  ShowPlainBox(env, FixAddRemoveErrorText(*failed));
  return StepResult::EndProgram;
}

// In own-file mode only the group names are read, and unused groups are blanked only when the read
// succeeded; FillGroupCombo fills the selector later. In MetaStock mode the translated fixed
// entries come first, then each existing folder with the data folder's text removed. Missing
// folders add no entry.
void LoadCategories(ShellState& state, const ShellEnvironment& env, SelectorLists& selectors) {
  if (!state.Startup.MetaStockMode) {
    Catalogue& catalogue = state.Objects.Objects;
    const fs::path path = fs::path(state.Startup.DataFolder) / kGroupInfoFileName;
    if (ReadGroupInfoFile(env.Files, path, catalogue, MessagesOf(state, env)).ok())
      BlankUnusedGroups(catalogue);
    return;
  }
  selectors.Clear(Selector::Group);
  for (const std::string_view entry : kFixedGroupEntriesMetaStock)
    selectors.AddItem(Selector::Group, TranslateText(entry, state.Language()));
  for (const fs::path& folder : state.Startup.MetaStockFolders) {
    const std::string path = folder.string();
    if (FolderExists(path, env.Files))
      selectors.AddItem(Selector::Group, RemoveAll(path, state.Startup.DataFolder));
  }
  // Position 0 is set only when the list has an entry.
  if (selectors.Count(Selector::Group) > 0) selectors.SetPosition(Selector::Group, 0);
}

void FillGroupCombo(ShellState& state, SelectorLists& selectors) {
  // In MetaStock mode LoadCategories has already filled the group selector.
  if (state.Startup.MetaStockMode) return;
  selectors.Clear(Selector::Group);
  for (const std::string_view entry : kFixedGroupEntries)
    selectors.AddItem(Selector::Group, std::string(entry));
  const Catalogue& catalogue = state.Objects.Objects;
  // The loop is bounded by both GroupCount and the names' size. Groups with blank names add no
  // entry, so after a blank group a selector position no longer follows the group number.
  for (std::int32_t g = 1;
       g <= catalogue.GroupCount && g < static_cast<std::int32_t>(catalogue.GroupNames.size()); ++g) {
    const std::string_view name = TrimBlanks(catalogue.GroupNames[static_cast<size_t>(g)]);
    if (!name.empty()) selectors.AddItem(Selector::Group, std::string(name));
  }
  selectors.SetPosition(Selector::Group, 0);
}

// The three chart names are copied before the selectors are cleared and written back at the end,
// so anything clearing and showing entries changes in them is undone.
void FillIndicatorCombos(ShellState& state, SelectorLists& selectors) {
  ChartSettings& chart = ActiveChart(state.Chart);
  const std::string indicator1 = chart.Indicator1;
  const std::string indicator2 = chart.Indicator2;
  const std::string signalling = chart.ColorSignallingIndicator;
  const IndicatorNameLists& lists = state.IndicatorNames;

  for (const Selector s : {Selector::Indicator1, Selector::Indicator2, Selector::ColorSignallingIndicator})
    selectors.Clear(s);
  int position1 = -1, position2 = -1, position_signal = -1;
  for (std::int32_t k = 1;
       k <= lists.IndicatorNameCount && k < static_cast<std::int32_t>(lists.IndicatorNames.size()); ++k) {
    const std::string& name = lists.IndicatorNames[static_cast<size_t>(k)];
    selectors.AddItem(Selector::Indicator1, name);
    selectors.AddItem(Selector::Indicator2, name);
    // The lists are 1-based and the selectors 0-based, hence k - 1. A name not found leaves -1,
    // and when a name repeats, the last match wins.
    if (name == indicator1) position1 = k - 1;
    if (name == indicator2) position2 = k - 1;
  }
  for (size_t k = 1; k < lists.SignalIndicatorNames.size(); ++k) {
    selectors.AddItem(Selector::ColorSignallingIndicator, lists.SignalIndicatorNames[k]);
    if (lists.SignalIndicatorNames[k] == signalling) position_signal = static_cast<int>(k) - 1;
  }
  selectors.ShowEntry(Selector::Indicator1, position1);
  selectors.ShowEntry(Selector::Indicator2, position2);
  selectors.ShowEntry(Selector::ColorSignallingIndicator, position_signal);
  chart.Indicator1 = indicator1;
  chart.Indicator2 = indicator2;
  chart.ColorSignallingIndicator = signalling;
}

void LoadIndicatorParameterModeStep(ShellState& state, const ShellEnvironment& env) {
  LoadIndicatorParameterMode(state.Parameters, env.Settings, state.Workspace,
                             state.Objects.CurrentObjectIndex, MessagesOf(state, env));
}

// In MetaStock mode GroupCount becomes the number of configured folders, missing ones included. A
// group's flag defaults to TRUE when it has a name, and a stored value ParseBoolText cannot read
// falls back to that default.
void LoadStockListSettings(ShellState& state, const SettingsStore& store) {
  Catalogue& catalogue = state.Objects.Objects;
  const bool metastock = state.Startup.MetaStockMode;
  if (metastock) catalogue.GroupCount = static_cast<std::int32_t>(state.Startup.MetaStockFolders.size());
  std::vector<bool>& flags = state.GroupIncludeFlags;
  // The flag list has GroupCount + 1 entries with entry 0 unused; the max guards a negative count.
  flags.assign(static_cast<size_t>(std::max(catalogue.GroupCount, 0)) + 1, false);
  for (std::int32_t n = 1; n <= catalogue.GroupCount; ++n) {
    std::string name;
    if (metastock)
      name = MetaStockFolderName(state.Startup.MetaStockFolders[static_cast<size_t>(n - 1)].string());
    else if (n < static_cast<std::int32_t>(catalogue.GroupNames.size()))
      name = catalogue.GroupNames[static_cast<size_t>(n)];
    const bool named = !TrimBlanks(name).empty();
    const std::string value = store.Get("StockList", "Include" + std::to_string(n), named ? "TRUE" : "FALSE");
    flags[static_cast<size_t>(n)] = ParseBoolText(value).value_or(named);
  }
}

void OpenCommandLineFile(const ShellState& state,
                         const std::function<void(const std::string&)>& open_portfolio) {
  // A blank command line, or no handler, opens nothing.
  const std::string path(TrimBlanks(state.CommandLine));
  if (path.empty() || !open_portfolio) return;
  open_portfolio(path);
}

// The steps hold the state, environment, selectors and selection by reference, so these must
// outlive the sequence. Only steps 120 and 130 can end the program; the others are wrapped in
// Always. Step 140 resets CurrentObjectIndex after the workspace load, so step 310 reads index 0.
// Step 190 reads the group names that steps 200 and 330 use.
void FillObjectTableSteps(StartupSequence& sequence, ShellState& state, const ShellEnvironment& env,
                          SelectorLists& selectors, ObjectSelection& selection, ObjectTableSteps steps) {
  ShellState& s = state;
  const ShellEnvironment& e = env;
  SelectorLists& lists = selectors;
  ObjectSelection& sel = selection;
  sequence.Fill(110, Always([&s, &sel] { ResetChartTools(s, sel.Services()); }));
  sequence.Fill(120, [&s, &e] { return InitInvestmentArray(s, e); });
  sequence.Fill(130, [&s, &e, progress = steps.Progress] { return LoadWorkspaceStep(s, e, progress); });
  sequence.Fill(140, Always([&s] { s.Objects.CurrentObjectIndex = 0; }));
  sequence.Fill(160, Always([&s] { s.Portfolio.ClearLists(); }));
  sequence.Fill(190, Always([&s, &e, &lists] { LoadCategories(s, e, lists); }));
  sequence.Fill(200, Always([&s, &lists] { FillGroupCombo(s, lists); }));
  sequence.Fill(290, Always([&s, &lists] { FillIndicatorCombos(s, lists); }));
  sequence.Fill(300, Always([&s] { s.Screening.SearchResultCount = 0; }));
  sequence.Fill(310, Always([&s, &e] { LoadIndicatorParameterModeStep(s, e); }));
  sequence.Fill(330, Always([&s, &e] { LoadStockListSettings(s, e.Settings); }));
  sequence.Fill(720,
                Always([&s, open = std::move(steps.OpenPortfolioFile)] { OpenCommandLineFile(s, open); }));
}

}  // namespace pk
