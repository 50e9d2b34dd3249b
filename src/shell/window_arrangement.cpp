// The chart windows' arrangements and the main window's size rule.
#include "shell/window_arrangement.h"

#include <algorithm>
#include <cstdint>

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

std::vector<WindowRect> CascadeRects(int count, int step, int area_width, int area_height) {
  std::vector<WindowRect> rects;
  if (count <= 0) return rects;
  const int width_room = std::max(area_width, 1);
  const int height_room = std::max(area_height, 1);
  step = std::max(step, 1);
  // In 64 bits: the offsets of a long cascade may pass the int range.
  const auto spread = static_cast<std::int64_t>(count - 1) * step;
  const int width =
      static_cast<int>(std::max<std::int64_t>(width_room - spread, std::max(width_room * 2 / 3, 1)));
  const int height =
      static_cast<int>(std::max<std::int64_t>(height_room - spread, std::max(height_room * 2 / 3, 1)));
  const int per_run = std::min(width_room - width, height_room - height) / step + 1;
  for (int i = 0; i < count; ++i) {
    const int offset = (i % per_run) * step;
    rects.push_back({offset, offset, width, height});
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
