// The chart windows' arrangements and the main window's size rule.
#include "shell/window_arrangement.h"

#include <algorithm>

namespace pk {

WindowArrangement ArrangementFromCode(int code) {
  return code >= 0 && code <= 3 ? static_cast<WindowArrangement>(code) : WindowArrangement::Cascade;
}

std::vector<WindowRect> TileRects(int count, int area_width, int area_height, WindowArrangement arrangement) {
  std::vector<WindowRect> rects;
  if (count <= 0) return rects;
  const bool stacked = arrangement == WindowArrangement::TileHorizontally;
  const int length = stacked ? area_height : area_width;
  const int step = std::max(length / count, 1);
  for (int i = 0; i < count; ++i) {
    const int start = i * step;
    const int size = i == count - 1 ? std::max(length - start, 1) : step;
    rects.push_back(stacked ? WindowRect{0, start, area_width, size}
                            : WindowRect{start, 0, size, area_height});
  }
  return rects;
}

std::vector<WindowRect> IconRects(int count, int icon_width, int icon_height, int area_width,
                                  int area_height) {
  std::vector<WindowRect> rects;
  const int per_row = std::max(area_width / std::max(icon_width, 1), 1);
  for (int i = 0; i < count; ++i) {
    const int row = i / per_row;
    const int column = i % per_row;
    rects.push_back({column * icon_width, area_height - (row + 1) * icon_height, icon_width, icon_height});
  }
  return rects;
}

std::optional<WindowSizeTwips> MainWindowSizeFix(WindowSizeTwips size, bool normal_state) {
  if (!normal_state) return std::nullopt;
  WindowSizeTwips fixed = size;
  fixed.height = std::max(fixed.height, kMainWindowMinHeightTwips);
  fixed.width = std::max(fixed.width, kMainWindowMinWidthTwips);
  if (fixed == size) return std::nullopt;
  return fixed;
}

double MakerFrameLeft(double window_width, double frame_width) {
  return window_width - (frame_width + 150) - 200;
}

}  // namespace pk
