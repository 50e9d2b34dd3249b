// How the main window arranges its chart windows (the Window menu's four arrangements, kept
// as "Misc" LastView) and the main window's own size limits.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace pk {

inline constexpr std::string_view kLastViewKey = "LastView";

// The codes stored in LastView.
enum class WindowArrangement { Cascade = 0, TileHorizontally = 1, TileVertically = 2, ArrangeIcons = 3 };

// A LastView value: "0" to "3"; anything else (missing, unreadable) cascades.
WindowArrangement ArrangementFromCode(int code);

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowRect&) const = default;
};

// The least size a chart window keeps in the normal state: a smaller tile or cascade
// window would grow by itself over its neighbours or past the area.
struct WindowSize {
  int width = 1;
  int height = 1;
  bool operator==(const WindowSize&) const = default;
};

// `count` windows tiled over an area, in the given order, without gaps or overlap: one
// above the other (TileHorizontally) or side by side (TileVertically), sharing the length
// evenly, the last of a column (row) taking what rounding leaves. Where that many windows
// of the least size do not fit in one column (row), they form a grid of the fewest columns
// (rows) that hold them all at the least size or larger, filled in turn, the windows
// shared evenly among them, the fuller ones first. Where not even that grid fits across,
// the windows keep the least size and the columns (rows) overlap evenly, the first at the
// area's edge and the last at the far one: every window lies inside the area and shows
// its left (top) part. Only an area smaller than one least size leaves windows reaching
// past it.
std::vector<WindowRect> TileRects(int count, int area_width, int area_height, WindowArrangement arrangement,
                                  WindowSize least);

// `count` windows in a cascade from the area's top left corner, each `step` pixels (a title
// bar) right of and below the one before, all of one size: the area less the offsets of
// the windows after it, so that the whole cascade fits. Where that would make a window
// smaller than the least size, the cascade starts again at the corner after as many
// windows as fit at the least size or larger. An area smaller than the least size gets
// windows of the least size.
std::vector<WindowRect> CascadeRects(int count, int step, int area_width, int area_height, WindowSize least);

// `count` minimised windows of one size lined up along the bottom edge from the left, a
// new row above when a row is full.
std::vector<WindowRect> IconRects(int count, int icon_width, int icon_height, int area_width,
                                  int area_height);

// The main window's size rule, in twips: a normal window is kept at least 5000 wide and
// 7000 high; a minimised or maximised one is left alone. Nothing when no change is due.
struct WindowSizeTwips {
  double width = 0;
  double height = 0;
  bool operator==(const WindowSizeTwips&) const = default;
};
inline constexpr double kMainWindowMinWidthTwips = 5000;
inline constexpr double kMainWindowMinHeightTwips = 7000;
std::optional<WindowSizeTwips> MainWindowSizeFix(WindowSizeTwips size, bool normal_state);

// Left edge of the maker label's frame on the main toolbar, in twips: it keeps to the
// right end of a main window `window_width` wide.
double MakerFrameLeft(double window_width, double frame_width);

// The widths of the selectors side by side in `room`: each as wide as it wants (never
// below `least`); when together they pass the room, the widest are narrowed to one common
// width, the widest the room allows, and never below `least` (a room too small even for
// that gives every selector its least width).
std::vector<int> SelectorWidths(const std::vector<int>& wanted, int least, int room);

}  // namespace pk
