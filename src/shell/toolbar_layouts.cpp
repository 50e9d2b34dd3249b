// The toolbar layout values and the restore order of buttons.
#include "shell/toolbar_layouts.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/basic_conversions.h"

namespace pk {

namespace {

// The returned names are what ParseArea matches. The return after the switch is reached only for a
// value outside the four enumerators.
std::string_view AreaName(ToolbarArea area) {
  switch (area) {
    case ToolbarArea::Top:
      return "top";
    case ToolbarArea::Bottom:
      return "bottom";
    case ToolbarArea::Left:
      return "left";
    case ToolbarArea::Right:
      return "right";
  }
  return "top";
}

// Both sides are upper-cased, so "Top", "TOP" and "top" all give Top. Any other text gives
// nothing.
std::optional<ToolbarArea> ParseArea(std::string_view text) {
  for (ToolbarArea a : {ToolbarArea::Top, ToolbarArea::Bottom, ToolbarArea::Left, ToolbarArea::Right}) {
    if (UCase(text) == UCase(AreaName(a))) return a;
  }
  return std::nullopt;
}

// The whole trimmed text must be the number. "12x", "" and "+3" give nothing, "-3" gives -3, and a
// number out of int range gives nothing.
std::optional<int> ParseInt(std::string_view text) {
  text = TrimBlanks(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// There is always at least one part. An empty text gives one empty part, and "a,,b" gives "a", ""
// and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

std::string LayoutValueName(int toolbar) {
  return "TL" + std::to_string(toolbar);
}

// Fields come out in a fixed order, and "buttons=" is written even when the list is empty. For
// example, a visible, docked top toolbar with buttons 1 and 2 gives
// "area=top;visible=1;floating=0;buttons=1,2".
std::string FormatToolbarLayout(const ToolbarLayout& layout) {
  std::string out = "area=" + std::string(AreaName(layout.area));
  out += ";visible=" + std::string(layout.visible ? "1" : "0");
  out += ";floating=" + std::string(layout.floating ? "1" : "0");
  if (layout.floating && layout.floating_pos) {
    out += ";pos=" + std::to_string(layout.floating_pos->first) + "," +
           std::to_string(layout.floating_pos->second);
  }
  out += ";buttons=";
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(layout.buttons[i]);
  }
  if (layout.side) out += ";side=" + std::string(AreaName(*layout.side));
  if (!layout.hidden.empty()) {
    out += ";hidden=";
    for (size_t i = 0; i < layout.hidden.size(); ++i) {
      if (i) out += ",";
      out += std::to_string(layout.hidden[i]);
    }
  }
  return out;
}

std::optional<ToolbarLayout> ParseToolbarLayout(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  ToolbarLayout layout;
  bool has_area = false;
  std::set<int> seen;  // a button repeated in a later "buttons" field is a repeat too
  // A field without "=" is skipped. A field named twice takes its later value, except that button
  // and hidden lists add up across repeats.
  for (std::string_view field : Split(text, ';')) {
    const size_t eq = field.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string name = UCase(TrimBlanks(field.substr(0, eq)));
    const std::string_view value = TrimBlanks(field.substr(eq + 1));
    if (name == "AREA") {
      const auto area = ParseArea(value);
      // An unknown area rejects the whole value, so the toolbar keeps its design layout.
      if (!area) return std::nullopt;
      layout.area = *area;
      has_area = true;
    } else if (name == "VISIBLE") {
      // Any text but "0" counts as visible, while floating needs exactly "1".
      layout.visible = value != "0";
    } else if (name == "FLOATING") {
      layout.floating = value == "1";
    } else if (name == "POS") {
      // A pos needs exactly two whole numbers; otherwise any earlier pos stands.
      const auto xy = Split(value, ',');
      if (xy.size() == 2) {
        const auto x = ParseInt(xy[0]);
        const auto y = ParseInt(xy[1]);
        if (x && y) layout.floating_pos = std::make_pair(*x, *y);
      }
    } else if (name == "BUTTONS") {
      for (std::string_view part : Split(value, ',')) {
        const auto n = ParseInt(part);
        // For example, "buttons=3,3,0,-1,x,5" gives 3 and 5.
        if (n && *n > 0 && seen.insert(*n).second) layout.buttons.push_back(*n);
      }
    } else if (name == "SIDE") {
      // An unknown side name clears the side rather than rejecting the value.
      layout.side = ParseArea(value);
    } else if (name == "HIDDEN") {
      for (std::string_view part : Split(value, ',')) {
        const auto n = ParseInt(part);
        if (n && *n > 0 && std::find(layout.hidden.begin(), layout.hidden.end(), *n) == layout.hidden.end())
          layout.hidden.push_back(*n);
      }
    }
  }
  if (!has_area) return std::nullopt;
  // Done after all fields are read, because "floating" may come after "pos". It matches
  // FormatToolbarLayout, which writes pos only while floating.
  if (!layout.floating) layout.floating_pos.reset();
  return layout;
}

Status SaveToolbarLayout(SettingsStore& store, int toolbar, const ToolbarLayout& layout) {
  return store.Save(kLayoutSection, LayoutValueName(toolbar), FormatToolbarLayout(layout));
}

std::optional<ToolbarLayout> LoadToolbarLayout(const SettingsStore& store, int toolbar) {
  return ParseToolbarLayout(store.Get(kLayoutSection, LayoutValueName(toolbar)));
}

// For example, current {1,2,3,4} and stored {4,9,2} give moved {4,2}. The places of 2 and 4
// receive 4 and then 2, so the result is {1,4,3,2}.
std::vector<int> ArrangeButtons(const std::vector<int>& current, const std::vector<int>& stored) {
  std::vector<int> moved;  // stored numbers the toolbar has, in stored order
  for (int n : stored) {
    if (std::find(current.begin(), current.end(), n) != current.end() &&
        std::find(moved.begin(), moved.end(), n) == moved.end()) {
      moved.push_back(n);
    }
  }
  std::vector<int> out = current;
  size_t next = 0;
  for (int& n : out) {
    if (std::find(moved.begin(), moved.end(), n) != moved.end()) n = moved[next++];
  }
  return out;
}

}  // namespace pk
