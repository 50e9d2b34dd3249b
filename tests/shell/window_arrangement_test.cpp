// The Window menu's arrangements as rectangles: tiles that fit their area without overlap
// (a grid where a row or column of least sizes does not fit), cascades of large windows
// that fit as a whole, icons along the bottom; and the main window's size rule.
#include "shell/window_arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace pk {

// A failed comparison shows the rectangles.
void PrintTo(const WindowRect& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

constexpr auto kAbove = WindowArrangement::TileHorizontally;
constexpr auto kBeside = WindowArrangement::TileVertically;
constexpr WindowSize kNoLeast{1, 1};
constexpr WindowSize kChart{333, 227};  // a chart window's least size at 96 dpi

std::string Text(const WindowRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

bool Inside(const WindowRect& r, int width, int height) {
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
}

bool Overlap(const WindowRect& a, const WindowRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(WindowArrangement, TilesOfHandCheckedAreas) {
  struct Tiling {
    int count;
    int width;
    int height;
    WindowArrangement arrangement;
    WindowSize least;
  };
  struct Row {
    const char* name;
    Tiling in;
    std::vector<WindowRect> tiles;
  };
  const Row rows[] = {
      {"none", {0, 300, 100, kBeside, kNoLeast}, {}},
      {"one takes the area", {1, 1380, 780, kBeside, kChart}, {{0, 0, 1380, 780}}},
      {"three above each other, the last taking the rest",
       {3, 300, 100, kAbove, kNoLeast},
       {{0, 0, 300, 33}, {0, 33, 300, 33}, {0, 66, 300, 34}}},
      {"two side by side, the last taking the rest",
       {2, 301, 100, kBeside, kNoLeast},
       {{0, 0, 150, 100}, {150, 0, 151, 100}}},
      {"four side by side at their least width or wider",
       {4, 1380, 780, kBeside, kChart},
       {{0, 0, 345, 780}, {345, 0, 345, 780}, {690, 0, 345, 780}, {1035, 0, 345, 780}}},
      {"four side by side where three least widths fit: two rows of two",
       {4, 1250, 700, kBeside, kChart},
       {{0, 0, 625, 350}, {625, 0, 625, 350}, {0, 350, 625, 350}, {625, 350, 625, 350}}},
      {"five above each other where three least heights fit: columns of three and two",
       {5, 1000, 700, kAbove, kChart},
       {{0, 0, 500, 233}, {0, 233, 500, 233}, {0, 466, 500, 234}, {500, 0, 500, 350}, {500, 350, 500, 350}}},
      {"three above each other where two least heights fit: columns of two and one",
       {3, 1000, 500, kAbove, kChart},
       {{0, 0, 500, 250}, {0, 250, 500, 250}, {500, 0, 500, 500}}},
      // Not even a grid of least sizes fits: least heights overlapping evenly from the top
      // edge to the bottom one, each row as wide as the area.
      {"four side by side where one least width fits and four least heights do not",
       {4, 600, 400, kBeside, kChart},
       {{0, 0, 600, 227}, {0, 57, 600, 227}, {0, 115, 600, 227}, {0, 173, 600, 227}}},
      // An area smaller than one least size: the windows keep it, at the corner.
      {"two in an area below the least size",
       {2, 300, 200, kAbove, kChart},
       {{0, 0, 333, 227}, {0, 0, 333, 227}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Tiling& in = row.in;
    EXPECT_EQ(TileRects(in.count, in.width, in.height, in.arrangement, in.least), row.tiles);
  }
}

// Counts 1 to 6 in large and small areas: wherever a grid of least sizes fits, the tiles lie
// inside the area without overlap, cover it whole and are each of the least size or larger;
// where none fits, they still lie inside the area at the least size.
TEST(WindowArrangement, TilesFitWhereverTheyCan) {
  struct Area {
    int width;
    int height;
  };
  for (const Area area :
       {Area{1380, 780}, Area{1250, 700}, Area{1000, 480}, Area{700, 460}, Area{400, 300}}) {
    for (const WindowArrangement arrangement : {kAbove, kBeside}) {
      for (int count = 1; count <= 6; ++count) {
        const std::vector<WindowRect> tiles = TileRects(count, area.width, area.height, arrangement, kChart);
        SCOPED_TRACE(std::to_string(count) +
                     (arrangement == kAbove ? " above each other in " : " beside in ") +
                     std::to_string(area.width) + "x" + std::to_string(area.height));
        ASSERT_EQ(tiles.size(), static_cast<size_t>(count));
        const bool grid_fits = (area.width / kChart.width) * (area.height / kChart.height) >= count;
        long long covered = 0;
        for (size_t i = 0; i < tiles.size(); ++i) {
          const WindowRect& t = tiles[i];
          EXPECT_TRUE(Inside(t, area.width, area.height)) << Text(t);
          EXPECT_GE(t.width, kChart.width) << Text(t);
          EXPECT_GE(t.height, kChart.height) << Text(t);
          covered += static_cast<long long>(t.width) * t.height;
          for (size_t k = i + 1; k < tiles.size() && grid_fits; ++k)
            EXPECT_FALSE(Overlap(t, tiles[k])) << Text(t) << " and " << Text(tiles[k]);
        }
        if (grid_fits) {
          EXPECT_EQ(covered, static_cast<long long>(area.width) * area.height);
        }
      }
    }
  }
}

TEST(WindowArrangement, CascadesOfHandCheckedAreas) {
  struct Cascade {
    int count;
    int step;
    int width;
    int height;
    WindowSize least;
  };
  struct Row {
    const char* name;
    Cascade in;
    std::vector<WindowRect> windows;
  };
  const Row rows[] = {
      {"none", {0, 20, 300, 150, kNoLeast}, {}},
      {"one takes the area", {1, 24, 1380, 780, kChart}, {{0, 0, 1380, 780}}},
      {"three, the last ending at the far corner",
       {3, 20, 300, 150, kNoLeast},
       {{0, 0, 260, 110}, {20, 20, 260, 110}, {40, 40, 260, 110}}},
      {"four in a large area",
       {4, 24, 1380, 780, kChart},
       {{0, 0, 1308, 708}, {24, 24, 1308, 708}, {48, 48, 1308, 708}, {72, 72, 1308, 708}}},
      // A fourth window would leave each below the least height: it starts again at the
      // corner, the windows keeping the size of a run of three.
      {"four where three fit at the least size",
       {4, 20, 300, 150, {200, 100}},
       {{0, 0, 260, 110}, {20, 20, 260, 110}, {40, 40, 260, 110}, {0, 0, 260, 110}}},
      {"three where exactly three fit",
       {3, 20, 300, 140, {200, 100}},
       {{0, 0, 260, 100}, {20, 20, 260, 100}, {40, 40, 260, 100}}},
      {"two in an area below the least size",
       {2, 20, 300, 200, kChart},
       {{0, 0, 333, 227}, {0, 0, 333, 227}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Cascade& in = row.in;
    EXPECT_EQ(CascadeRects(in.count, in.step, in.width, in.height, in.least), row.windows);
  }
}

// Counts 1 to 6 in large and small areas: every window inside the area, of the least size
// or larger, one step right of and below the one before unless the cascade starts again
// at the corner; a cascade that needs no new start ends at the area's far corner.
TEST(WindowArrangement, CascadesFitTheArea) {
  constexpr int kStep = 22;
  struct Area {
    int width;
    int height;
  };
  for (const Area area : {Area{1380, 780}, Area{1000, 480}, Area{400, 300}, Area{340, 240}}) {
    for (int count = 1; count <= 6; ++count) {
      SCOPED_TRACE(std::to_string(count) + " in " + std::to_string(area.width) + "x" +
                   std::to_string(area.height));
      const std::vector<WindowRect> windows = CascadeRects(count, kStep, area.width, area.height, kChart);
      ASSERT_EQ(windows.size(), static_cast<size_t>(count));
      for (size_t i = 0; i < windows.size(); ++i) {
        const WindowRect& w = windows[i];
        EXPECT_TRUE(Inside(w, area.width, area.height)) << Text(w);
        EXPECT_GE(w.width, kChart.width) << Text(w);
        EXPECT_GE(w.height, kChart.height) << Text(w);
        EXPECT_EQ(w.width, windows[0].width);
        EXPECT_EQ(w.height, windows[0].height);
        if (i > 0 && w.x != 0) {
          EXPECT_EQ(w.x, windows[i - 1].x + kStep);
          EXPECT_EQ(w.y, windows[i - 1].y + kStep);
        }
      }
      // The last window before the first new start reaches the far corner.
      size_t run = 1;
      while (run < windows.size() && windows[run].x != 0) ++run;
      const WindowRect& last = windows[run - 1];
      EXPECT_EQ(last.x + last.width, std::max(area.width, kChart.width)) << Text(last);
      EXPECT_EQ(last.y + last.height, std::max(area.height, kChart.height)) << Text(last);
    }
  }
}

TEST(WindowArrangement, IconsAndArrangementCodes) {
  // Icons fill the bottom row from the left, then the row above.
  EXPECT_EQ(IconRects(3, 100, 20, 250, 200),
            (std::vector<WindowRect>{{0, 180, 100, 20}, {100, 180, 100, 20}, {0, 160, 100, 20}}));
  EXPECT_EQ(ArrangementFromCode(2), WindowArrangement::TileVertically);
  EXPECT_EQ(ArrangementFromCode(7), WindowArrangement::Cascade);
}

TEST(WindowArrangement, MainWindowSizeRule) {
  EXPECT_EQ(MainWindowSizeFix({4000, 6000}, true), (WindowSizeTwips{5000, 7000}));
  EXPECT_EQ(MainWindowSizeFix({6000, 6000}, true), (WindowSizeTwips{6000, 7000}));
  EXPECT_EQ(MainWindowSizeFix({4000, 6000}, false), std::nullopt);
  EXPECT_EQ(MainWindowSizeFix({5000, 7000}, true), std::nullopt);
  EXPECT_EQ(MakerFrameLeft(12000, 1500), 12000 - 1650 - 200);
}

TEST(WindowArrangement, SelectorsShareTheRoom) {
  const struct {
    const char* name;
    std::vector<int> wanted;
    int room;
    std::vector<int> widths;
  } rows[] = {
      {"room for all", {153, 1450, 200, 153}, 2000, {153, 1450, 200, 153}},
      {"the least width below", {100, 160, 153, 153}, 700, {153, 160, 153, 153}},
      {"the widest narrowed", {153, 1450, 200, 153}, 1000, {153, 494, 200, 153}},
      {"two wide ones share", {153, 900, 800, 153}, 1000, {153, 347, 347, 153}},
      {"no room even for the least", {153, 1450, 200, 153}, 300, {153, 153, 153, 153}},
  };
  for (const auto& row : rows) EXPECT_EQ(SelectorWidths(row.wanted, 153, row.room), row.widths) << row.name;
}

}  // namespace
}  // namespace pk
