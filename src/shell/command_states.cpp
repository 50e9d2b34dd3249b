// The command states as lists of state changes, worked out by walking the command rows.
#include "shell/command_states.h"

#include <algorithm>

#include "shell/command_rows.h"

namespace pk {

// Builds the key of a toolbar slot from its two numbers, so toolbar 2, button 5 gives
// "Toolbar2.5".
std::string ToolbarKey(int toolbar, int number) {
  return "Toolbar" + std::to_string(toolbar) + "." + std::to_string(number);
}

namespace {

// Leaves `checked` unset, so applying the op keeps the key's current check mark or pressed state.
CommandStateOp Enable(std::string key, bool enabled = true) {
  return {std::move(key), enabled, std::nullopt};
}
CommandStateOp Check(std::string key, bool checked) {
  return {std::move(key), std::nullopt, checked};
}

// Calls `each(key, groups)` for the item and the button of every row (menus included).
template <typename Each>
void ForEachKey(Each each) {
  // Rows are visited in table order and each row's item comes before its button, so the ops keep
  // that order. A row with neither key adds nothing.
  for (const CommandRow& row : CommandRows()) {
    if (row.item) each(row, row.item, row.item_states);
    if (row.button) each(row, row.button, row.button_states);
  }
}

// The row's check marks and the states that depend on its flag.
void ChartRow(std::vector<CommandStateOp>& out, const ChartSettings& c, const CommandRow& row,
              ChartRowsFor rows) {
  switch (row.check) {
    case CheckRule::Toggle:
    case CheckRule::Shows: {
      // This step only disables. A true `needs` adds no op, so the item keeps the state it had.
      if (row.needs && !(c.*row.needs)) out.push_back(Enable(row.item, false));
      const bool flag = c.*row.field;
      out.push_back(Check(row.item, flag));
      if (row.button) out.push_back(Check(row.button, flag));
      if (row.selector) out.push_back(Enable(row.selector, flag));
      break;
    }
    case CheckRule::CloseMark:
      // A CloseWidth outside 0..2 changes no close mark. With CloseWidth 1, the row whose value is
      // 1 is checked; the rows for 0 and 2 lose their check only on Activation and keep theirs at
      // Startup.
      if (c.CloseWidth < 0 || c.CloseWidth > 2) break;
      if (row.value == c.CloseWidth) {
        out.push_back(Check(row.item, true));
      } else if (rows == ChartRowsFor::Activation) {
        out.push_back(Check(row.item, false));
      }
      break;
    case CheckRule::None:
    case CheckRule::Period:  // set by the windows' tick
      break;
  }
}

// The pane button of a pane row, as the inputs give it.
bool PaneButtonPressed(const ObjectCommandInputs& in, const CommandRow& row) {
  // Pane rows are told apart by the address of the member they show; any other row counts as
  // released.
  if (row.field == &ChartSettings::ShowIndicator1) return in.indicator1_button_pressed;
  if (row.field == &ChartSettings::ShowIndicator2) return in.indicator2_button_pressed;
  return false;
}

}  // namespace

std::vector<CommandStateOp> ChartRowStates(const ChartSettings& c, ChartRowsFor rows) {
  std::vector<const CommandRow*> panes;
  for (const CommandRow& row : CommandRows())
    if (row.selector) panes.push_back(&row);
  // Activation sets the panes in the opposite order.
  if (rows == ChartRowsFor::Activation) std::reverse(panes.begin(), panes.end());
  std::vector<CommandStateOp> out;
  for (const CommandRow* row : panes) ChartRow(out, c, *row, rows);
  // The second pass skips the selector rows, so each row is handled once.
  for (const CommandRow& row : CommandRows())
    if (!row.selector) ChartRow(out, c, row, rows);
  return out;
}

CommandStatePlan InitCommandStates(LanguageState& language, const ChartSettings& current) {
  if (language.CurrentLanguage == 0 || language.CurrentLanguage > 2) language.CurrentLanguage = kSwedish;

  CommandStatePlan plan;
  auto& ops = plan.ops;
  // All enables are pushed before all disables, so a key in both groups ends disabled, because the
  // later change wins.
  ForEachKey([&](const CommandRow&, const char* key, StateGroups groups) {
    if (groups & kEnabledAtStart) ops.push_back(Enable(key));
  });
  ForEachKey([&](const CommandRow&, const char* key, StateGroups groups) {
    if (groups & kDisabledAtStart) ops.push_back(Enable(key, false));
  });
  // The chart rows come last, so their checks and disables override the fixed start-up states.
  for (CommandStateOp& op : ChartRowStates(current, ChartRowsFor::Startup)) ops.push_back(std::move(op));
  return plan;
}

CommandStatePlan UpdateObjectCommandStates(const ObjectCommandInputs& in) {
  CommandStatePlan plan;
  auto& ops = plan.ops;
  const bool any = in.object_count > 0;
  ForEachKey([&](const CommandRow& row, const char* key, StateGroups groups) {
    if (groups & kFollowsObjects) ops.push_back(Enable(key, any));
    // This only enables. Without objects the key keeps whatever state it had.
    if ((groups & kEnabledByObjects) && any) ops.push_back(Enable(key));
    if (groups & kFollowsPaneButton) {
      // Without objects, the key and its selector are both disabled. With objects and a released
      // pane button, no op is added at all.
      if (!any) {
        ops.push_back(Enable(key, false));
        ops.push_back(Enable(row.selector, false));
      } else if (PaneButtonPressed(in, row)) {
        ops.push_back(Enable(key));
        ops.push_back(Enable(row.selector));
      }
    }
    // One op sets the key enabled and its check mark from ShowFish.
    if ((groups & kFishNetWithObjects) && any) ops.push_back({key, true, in.show_fish});
  });
  plan.clear_object_tooltip = !any;
  return plan;
}

}  // namespace pk
