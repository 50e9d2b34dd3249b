// The chart windows' arrangements and the main window's size rule.
#include "shell/window_arrangement.h"

#include <algorithm>
#include <cstdint>

namespace pk {

WindowArrangement ArrangementFromCode(int code) {
  return code >= 0 && code <= 3 ? static_cast<WindowArrangement>(code) : WindowArrangement::Cascade;
}

namespace {

struct Span {
  int start = 0;
  int size = 0;
};

// `length` shared by `parts` spans: evenly without gaps (the last taking what rounding
// leaves) while each gets at least `least`; else each gets `least`, spread evenly from
// the start to the far end, overlapping.
std::vector<Span> Share(int length, int parts, int least) {
  std::vector<Span> spans;
  length = std::max(length, 1);
  least = std::max(least, 1);
  const int even = length / parts;
  for (int i = 0; i < parts; ++i) {
    if (even >= least) {
      const int start = i * even;
      spans.push_back({start, i == parts - 1 ? length - start : even});
    } else {
      // In 64 bits: the product may pass the int range.
      const std::int64_t room = std::max(length - least, 0);
      const int start = parts == 1 ? 0 : static_cast<int>(room * i / (parts - 1));
      spans.push_back({start, least});
    }
  }
  return spans;
}

}  // namespace

std::vector<WindowRect> TileRects(int count, int area_width, int area_height, WindowArrangement arrangement,
                                  WindowSize least) {
  std::vector<WindowRect> rects;
  if (count <= 0) return rects;
  // "Along" is the direction the windows follow each other in, "across" the other one:
  // lines are the columns of windows tiled one above the other, the rows of side by side.
  const bool stacked = arrangement == WindowArrangement::TileHorizontally;
  const int along = std::max(stacked ? area_height : area_width, 1);
  const int across = std::max(stacked ? area_width : area_height, 1);
  const int least_along = std::max(stacked ? least.height : least.width, 1);
  const int least_across = std::max(stacked ? least.width : least.height, 1);
  const int per_line = std::max(along / least_along, 1);
  const int lines = (count + per_line - 1) / per_line;
  const std::vector<Span> line_spans = Share(across, lines, least_across);
  for (int line = 0; line < lines; ++line) {
    // The windows shared as evenly as the lines allow, the fuller lines first.
    const int in_line = count / lines + (line < count % lines ? 1 : 0);
    const Span& l = line_spans[static_cast<size_t>(line)];
    for (const Span& w : Share(along, in_line, least_along))
      rects.push_back(stacked ? WindowRect{l.start, w.start, l.size, w.size}
                              : WindowRect{w.start, l.start, w.size, l.size});
  }
  return rects;
}

std::vector<WindowRect> CascadeRects(int count, int step, int area_width, int area_height, WindowSize least) {
  std::vector<WindowRect> rects;
  if (count <= 0) return rects;
  const int width_room = std::max(area_width, 1);
  const int height_room = std::max(area_height, 1);
  const int least_width = std::max(least.width, 1);
  const int least_height = std::max(least.height, 1);
  step = std::max(step, 1);
  // The windows a run holds with each at least the least size.
  const int spare = std::min(width_room - least_width, height_room - least_height);
  const int per_run = std::min(count, spare > 0 ? spare / step + 1 : 1);
  const int spread = (per_run - 1) * step;
  const int width = std::max(width_room - spread, least_width);
  const int height = std::max(height_room - spread, least_height);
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

std::vector<int> SelectorWidths(const std::vector<int>& wanted, int least, int room) {
  std::vector<int> widths;
  for (int w : wanted) widths.push_back(std::max(w, least));
  std::vector<int> sorted = widths;
  std::sort(sorted.begin(), sorted.end());
  // The narrow ones keep their width while what is left, shared evenly, covers them.
  std::int64_t left = room;
  std::optional<int> cap;
  for (size_t i = 0; i < sorted.size(); ++i) {
    const std::int64_t share = left / static_cast<std::int64_t>(sorted.size() - i);
    if (sorted[i] > share) {
      cap = static_cast<int>(std::max<std::int64_t>(share, least));
      break;
    }
    left -= sorted[i];
  }
  if (cap)
    for (int& w : widths) w = std::min(w, *cap);
  return widths;
}

}  // namespace pk
