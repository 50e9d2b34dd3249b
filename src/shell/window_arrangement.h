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

// `count` windows tiled over an area: one above the other (TileHorizontally) or side by
// side (TileVertically), sharing the length evenly; the last window takes what rounding
// leaves, so the tiles cover the area without gaps.
std::vector<WindowRect> TileRects(int count, int area_width, int area_height, WindowArrangement arrangement);

// `count` windows in a cascade from the area's top left corner, each `step` pixels right of
// and below the one before, all of one size: what the cascade leaves of the area, but at
// least two thirds of it. A window that would reach past the area starts the cascade
// again at the corner.
std::vector<WindowRect> CascadeRects(int count, int step, int area_width, int area_height);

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

}  // namespace pk
