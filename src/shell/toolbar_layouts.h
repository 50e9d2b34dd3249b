// The three toolbars' layouts, kept as text values "TL1" (main toolbar), "TL2" (chart
// toolbar) and "TL3" (drawing tools) in the settings section "Nembra Uplink".
//
// Value format (one line, fields separated by ";", each "name=value"; unknown names are
// skipped so later versions can add fields):
//   area=top|bottom|left|right;visible=1|0;floating=1|0;pos=<x>,<y>;buttons=<n>,<n>,...[;side=left|right][;hidden=<n>,...]
// `pos` is the floating toolbar's top-left corner in screen pixels and is written only
// while floating; `side` is written for the drawing toolbar only; `hidden` lists the
// buttons taken off the toolbar (the toolbar dialog) and is written only when there are any.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

inline constexpr std::string_view kLayoutSection = "Nembra Uplink";

enum class ToolbarArea { Top, Bottom, Left, Right };

struct ToolbarLayout {
  ToolbarArea area = ToolbarArea::Top;
  bool visible = true;
  bool floating = false;
  std::optional<std::pair<int, int>> floating_pos;
  std::vector<int> buttons;  // button numbers in the order shown
  // The drawing toolbar's edge of the main window (it hangs vertically at one side).
  std::optional<ToolbarArea> side;
  // Buttons taken off the toolbar; each keeps its place for when it is put back.
  std::vector<int> hidden;

  bool operator==(const ToolbarLayout&) const = default;
};

// "TL1", "TL2", "TL3" for toolbars 1 to 3.
std::string LayoutValueName(int toolbar);

std::string FormatToolbarLayout(const ToolbarLayout& layout);
// Nothing for an empty or unreadable value: the toolbar keeps its design layout then.
// Button numbers that are not positive whole numbers are skipped, as are repeats.
std::optional<ToolbarLayout> ParseToolbarLayout(std::string_view text);

Status SaveToolbarLayout(SettingsStore& store, int toolbar, const ToolbarLayout& layout);
std::optional<ToolbarLayout> LoadToolbarLayout(const SettingsStore& store, int toolbar);

// The order of a toolbar's buttons after a restore: the stored numbers that the toolbar
// has take the places that those buttons have in `current`, in their stored order; every
// other button keeps its place. Stored numbers the toolbar lacks are ignored.
std::vector<int> ArrangeButtons(const std::vector<int>& current, const std::vector<int>& stored);

}  // namespace pk
