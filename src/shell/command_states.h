// Enabled, checked and pressed states of the main window's commands, worked out as data:
// the start-up states, the states that follow the object list, and the chart rows that
// mirror a chart settings record in the menu checks and chart-toolbar buttons.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_settings.h"
#include "core/language.h"

namespace pk {

// The key of toolbar button `number` (1-based, separators counted) in the command table.
// Menu items and selectors are keyed by their names ("ID_Ind1", "ID_Indicator1"). Which
// state each key follows is said by its row in command_rows.h.
std::string ToolbarKey(int toolbar, int number);

// One state change. Unset parts are left as they are; setting a state never runs a command.
struct CommandStateOp {
  std::string key;
  std::optional<bool> enabled;
  std::optional<bool> checked;  // menu check mark or button pressed

  bool operator==(const CommandStateOp&) const = default;
};

// Changes to apply in order (a later change of the same key wins).
struct CommandStatePlan {
  std::vector<CommandStateOp> ops;
  bool clear_object_tooltip = false;  // ID_Object's tooltip becomes empty
};

// Which procedure applies the chart rows: they differ in order and in the close mark.
enum class ChartRowsFor {
  Startup,     // pane 1 before pane 2; the close-mark items other than the value's keep their check
  Activation,  // pane 2 before pane 1; the other two close-mark items lose their check
};

// The states of the rows whose check mark follows `chart` (toggles, the exponential scale,
// the close marks), the pane rows first. A shown indicator pane
// enables its selector, a hidden one disables it; a hidden horizontal grid disables the
// finer grid's item (nothing here enables it). Only the exponential scale item is set.
std::vector<CommandStateOp> ChartRowStates(const ChartSettings& chart, ChartRowsFor rows);

// The start-up states after the toolbar layouts (which the window restores itself):
// a language of 0 or above 2 becomes Swedish, the fixed commands are enabled, printing is
// disabled while no chart window exists, and the current chart's rows are applied.
CommandStatePlan InitCommandStates(LanguageState& language, const ChartSettings& current);

// What the object-dependent states depend on.
struct ObjectCommandInputs {
  int object_count = 0;                    // entries in ID_Object
  bool indicator1_button_pressed = false;  // the button of ID_Ind1
  bool indicator2_button_pressed = false;  // the button of ID_Ind2
  bool show_fish = false;                  // the current chart's ShowFish
};

// With objects listed the object commands are enabled (a released pane button disables
// nothing); without, they are disabled, help stays enabled and ID_Object's tooltip is
// cleared.
CommandStatePlan UpdateObjectCommandStates(const ObjectCommandInputs& in);

}  // namespace pk
