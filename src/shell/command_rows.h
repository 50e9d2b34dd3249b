// The main window's commands as one table of rows: where each command sits (menu item,
// toolbar button), how it looks, which chart-record flag its check mark shows and which
// state groups set its enabled state. The menus, the toolbars, the chart toggles and the
// command states all walk this table; a new command is a new row.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_settings.h"

namespace pk {

enum class RowKind : std::uint8_t {
  Command,
  Menu,         // a menu or submenu (`item` is its name, `menu` its parent; none: the menu bar)
  Separator,    // a line in `menu`, or a gap between toolbar buttons (`button` is its slot)
  Placeholder,  // an empty toolbar slot that keeps the numbering
};

enum class ButtonStyle : std::uint8_t {
  Plain,
  Check,
  Group,  // a run of group buttons on a toolbar keeps exactly one pressed
};

// How a row's check mark (or its button's pressed state) follows the active chart record.
enum class CheckRule : std::uint8_t {
  None,
  Toggle,     // shows `field`; a click sets `field` from the new check (a chart toggle)
  Shows,      // shows `field`; the command sets it by other means (the exponential scale)
  CloseMark,  // checked while CloseWidth is `value`
  Period,     // the button is pressed while the chart's Period is `value` (the windows' tick)
};

// Which state procedures set a key's enabled (and for some its checked) state.
enum StateGroup : std::uint16_t {
  kEnabledAtStart = 1 << 0,
  kDisabledAtStart = 1 << 1,     // nothing to print before a chart window exists
  kFollowsObjects = 1 << 2,      // enabled while the object selector lists objects
  kEnabledByObjects = 1 << 3,    // enabled when objects are listed, left as it is without
  kFollowsPaneButton = 1 << 4,   // with objects enabled, with its selector, while its pane button
                                 // is pressed (a released one disables nothing); without, disabled
  kFishNetWithObjects = 1 << 5,  // with objects enabled and checked as the chart's ShowFish
};
using StateGroups = std::uint16_t;

// The letter or digit a menu or menu item answers to in each language, Alt+letter on the
// menu bar, the letter alone in an open menu; unique within its menu. It is marked at its
// first place in the shown caption, in the letter case given where the caption has it
// there (MenuCaption).
struct AccessKeys {
  char swedish = 0;
  char english = 0;
};

// One row. Keys: `item` (menu item or menu, "ID_ShowVolume"), `button` ("ToolbarT.N",
// 1-based with separators counted) and `command` (the procedure's name, for rows that
// code or tests look up by it). An item and its button share one command-table entry
// unless `own_button` says the button is an entry of its own.
struct CommandRow {
  RowKind kind = RowKind::Command;
  const char* command = nullptr;
  const char* item = nullptr;
  const char* menu = nullptr;  // the menu holding the item; none: not in a menu
  const char* caption = nullptr;
  AccessKeys access{};  // menus and menu items
  // The keys that run the command wherever the main window has the keyboard, "; " between
  // two; the first is the one the item, the button's tooltip and the help show.
  const char* shortcut = nullptr;
  int image = 0;           // picture of the item and its button (0: none)
  bool checkable = false;  // the menu item shows a check mark
  bool hidden = false;     // the item is built but never shown
  const char* button = nullptr;
  ButtonStyle style = ButtonStyle::Plain;
  const char* tooltip = nullptr;
  bool own_button = false;
  bool picture_on_button_only = false;
  bool runtime = false;  // the button is added at the end of the main window's load
  CheckRule check = CheckRule::None;
  bool ChartSettings::*field = nullptr;
  std::int32_t value = 0;
  const char* selector = nullptr;        // enabled while `field` is true
  bool ChartSettings::*needs = nullptr;  // false: the chart rows disable the item
  StateGroups item_states = 0;
  StateGroups button_states = 0;

  // The key of the entry that stands for the row: the item, else the button.
  const char* Key() const { return item ? item : button; }
  // Toolbar and button number of `button`; nullopt without one.
  std::optional<std::pair<int, int>> ButtonPosition() const;
};

std::span<const CommandRow> CommandRows();
// The keys of a row's shortcut in their order ("Ctrl+Tab", "Ctrl+F6"); none without one.
std::vector<std::string> ShortcutsOf(const CommandRow& row);
// The row of a command name, item or button key; nullptr for none.
const CommandRow* FindCommandRow(std::string_view name_or_key);
// The same, for names the program relies on: throws std::out_of_range for none.
const CommandRow& CommandRowOf(std::string_view name_or_key);
// The slots of a toolbar (1 main, 2 chart, 3 drawing tools) in button order, the run-time
// ones included.
std::vector<const CommandRow*> ToolbarRows(int toolbar);
// The menu items that show a picture in front of their caption, in menu order.
std::vector<const CommandRow*> MenuPictureRows();
// The button that shows `period` (1 day, 2 week, 3 month); nullptr outside.
const CommandRow* PeriodButtonRow(std::int32_t period);

}  // namespace pk
