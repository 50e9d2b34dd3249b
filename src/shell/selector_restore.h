// The four selector positions kept in "Misc" LastItems: reading them and putting them back
// on the main window's selectors at the end of the load.
#pragma once
#include <array>
#include <string_view>

#include "chart/chart_settings.h"
#include "chartwindow/selector.h"
#include "platform/settings_store.h"
#include "shell/startup_sequence.h"

namespace pk {

// The main window's selectors as the start-up code sees them. Positions are 0-based list
// positions, -1 for none.
class SelectorPort {
 public:
  virtual ~SelectorPort() = default;
  virtual int Count(Selector selector) const = 0;
  virtual int Position(Selector selector) const = 0;
  // Selects `position` and runs the selector's click handling, as a selection made by the
  // program does. A position outside the list selects nothing and runs nothing.
  virtual void SetPosition(Selector selector, int position) = 0;
  virtual void SetEnabled(Selector selector, bool enabled) = 0;
  // Runs the selector's click handling once more.
  virtual void Click(Selector selector) = 0;
};

inline constexpr std::string_view kDefaultLastItems = "0,0,0,0";

// LastItems split at ",". Each part is a whole number (blanks around it and either decimal
// mark allowed, rounded half to even); a part that is none, or is negative, counts as 0.
struct LastItems {
  bool four_parts = false;         // exactly four parts; otherwise every selector goes to 0
  std::array<int, 4> positions{};  // group, object, indicator 1, indicator 2
};
LastItems ParseLastItems(std::string_view text);

// Adds the restore as numbered steps (lines 420 to 610) to the load's table. The steps read
// "Misc" LastItems (writing "0,0,0,0" first when it is empty) and set the selectors; the
// chart record is the current one at the time the steps run. `restoring`, when given, is
// set while the group and object positions are put back, so that their clicks tell a
// restore from a user's choice. An object position is put back only in its own group.
void AddSelectorRestoreSteps(StartupSequence& sequence, SettingsStore& store, SelectorPort& selectors,
                             const ChartSettingsState& charts, bool* restoring = nullptr);

}  // namespace pk
