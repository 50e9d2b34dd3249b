// The start-up steps that build the object catalogue and fill the selectors: the catalogue
// in either storage mode, the workspace file brought in line with it, the group and
// indicator selectors, the parameter mode, the day-list group flags, the counters set to
// zero and the portfolio named on the command line.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/workspace.h"
#include "shell/object_selection.h"
#include "shell/selector_lists.h"
#include "shell/shell_state.h"
#include "shell/startup_sequence.h"

namespace pk {

// The fixed entries of the group selector in own-file mode (the main window's translation
// handles the language later) and, translated at once, in MetaStock mode.
inline constexpr std::array<std::string_view, GroupEntry::kFixedCount> kFixedGroupEntries = {
    "Alla", "Portfölj", "Sökresultat"};
inline constexpr std::array<std::string_view, GroupEntry::kFixedCount> kFixedGroupEntriesMetaStock = {
    "All", "Portfolio", "Search Results"};

// 110: the trend-line table made anew and empty, no drawing tool, the line items hidden.
void ResetChartTools(ShellState& state, const ObjectSelectionServices& services);

// "InitInvestmentArray - <line> - i <j>": the box of a failed MetaStock catalogue build.
std::string InitInvestmentArrayFailureText(int line, int j);

// 120: own files read "InvInfo.dat" from the data folder and unscramble it (a missing file
// has shown its message; start-up goes on with an empty catalogue). MetaStock mode lists
// every security of every folder that still exists, numbered 1..N folder by folder; a
// failure shows the InitInvestmentArray box and ends the program.
StepResult InitInvestmentArray(ShellState& state, const ShellEnvironment& env);

// 130: read the workspace file of the data folder in force ("wspset.dat" for the first
// one), bring it in line with the catalogue, write it back. A failed
// synchronisation shows "FixAddRemove Error - ..." and ends the program.
StepResult LoadWorkspaceStep(ShellState& state, const ShellEnvironment& env, SplashProgress* progress);

// 190: own files read "Category.dat" and blank the unused groups; MetaStock mode fills the
// group selector with the three fixed entries and every existing folder below the data
// folder, and selects entry 0 (which runs the group change).
void LoadCategories(ShellState& state, const ShellEnvironment& env, SelectorLists& selectors);

// 200 (own files only): the three fixed entries and the non-blank group names, then entry
// 0 selected (which runs the group change).
void FillGroupCombo(ShellState& state, SelectorLists& selectors);

// 290: the indicator names into the three indicator selectors, each showing the active
// chart's indicator. The selectors' click handling is held back, so the chart record
// keeps the names it was read with.
void FillIndicatorCombos(ShellState& state, SelectorLists& selectors);

// 310: the parameter mode (default "True") and with it the parameter set in force.
void LoadIndicatorParameterModeStep(ShellState& state, const ShellEnvironment& env);

// 330: GroupIncludeFlags 1..GroupCount from "StockList" "Include<n>"; a missing or
// unreadable value is true for a group with a name. MetaStock mode counts its folders as
// groups, named by the last part of their path.
void LoadStockListSettings(ShellState& state, const SettingsStore& store);

// 720: the command line trimmed; when anything is left, the portfolio service opens it.
void OpenCommandLineFile(const ShellState& state,
                         const std::function<void(const std::string&)>& open_portfolio);

// Fills the object-table slots of the main window's load: 110, 120, 130, 140, 160, 190,
// 200, 290, 300, 310, 330 and 720.
struct ObjectTableSteps {
  SplashProgress* Progress = nullptr;
  // The portfolio service's OpenPortfolioFile; empty until the portfolio code lands.
  std::function<void(const std::string&)> OpenPortfolioFile;
};
void FillObjectTableSteps(StartupSequence& sequence, ShellState& state, const ShellEnvironment& env,
                          SelectorLists& selectors, ObjectSelection& selection, ObjectTableSteps steps);

}  // namespace pk
