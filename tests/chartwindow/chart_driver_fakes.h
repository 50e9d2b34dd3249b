// A main window and chart windows as plain records, for the chart driver's tests.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chart/recording_surface.h"
#include "chartwindow/chart_driver.h"

namespace pk::test {

// A level label as the fake window shows it.
struct FakeLevelLabel {
  std::string caption;
  std::int32_t left = 0;
  std::int32_t top = 0;
  // Defaulted equality lets a test compare a whole label, caption and position, in one check.
  bool operator==(const FakeLevelLabel&) const = default;
};

// Records every call the driver makes on a chart window in public fields that tests set and read
// directly; the three recording surfaces stand for the window's drawing, its overlay and its
// text-label layer.
class FakeChartWindow final : public ChartWindowPort {
 public:
  std::string caption = "Form1";
  bool visible = true;
  // Both sizes are written as pixel counts times 15; the trailing comment names the pixel height
  // and width before the added 32 and 5.
  ChartWindowGeometry geometry{(400 + 32) * 15.0, (900 + 5) * 15.0, 15, 15};  // H 400, W 900
  RecordingSurface surface;
  RecordingSurface overlay;           // what the overlay shows now
  RecordingSurface text_labels;       // what the text labels' layer shows now
  std::vector<ClipRect> wiped;        // each partial wipe of the overlay
  std::vector<ClipRect> shown_boxes;  // each part of the overlay shown
  int whole_wipes = 0;
  int label_layer_openings = 0;
  int begun = 0;
  int ended = 0;
  int least_size_asks = 0;
  int line_applies = 0;
  int label_removals = 0;
  int box_hides = 0;
  std::vector<ScrollBarModel> applied;
  // Stay at -1 until PlaceTwips runs, so a test can tell a placement at 0, 0 from none.
  double top = -1;
  double left = -1;
  bool fitted = false;
  bool shown = false;
  // Keyed by index, so ShowLevelLabel on a used index replaces the label and LevelLabelIndexes
  // comes out in ascending order.
  std::map<int, FakeLevelLabel> labels;  // the loaded level labels, all shown

  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& c) override { caption = c; }
  bool IsVisible() const override { return visible; }
  ChartWindowGeometry Geometry() const override { return geometry; }
  // Clears all three layers, so after a redraw each holds only what that redraw drew; begun and
  // ended let tests check that each begin is matched by an end.
  DrawSurface& BeginDrawing() override {
    ++begun;
    surface.Forget();
    overlay.Forget();
    text_labels.Forget();
    return surface;
  }
  void EndDrawing() override { ++ended; }
  void AskForLeastSize() override { ++least_size_asks; }
  // Clears only the text-label layer; the drawing and the overlay keep their records.
  DrawSurface& BeginTextLabels() override {
    ++label_layer_openings;
    text_labels.Forget();
    return text_labels;
  }
  DrawSurface& Overlay() override { return overlay; }
  void ShowOverlay(const ClipRect& box) override { shown_boxes.push_back(box); }
  // A partial wipe only records its box and leaves the overlay's records in place; only the whole
  // wipe below forgets them.
  void WipeOverlay(const ClipRect& box) override { wiped.push_back(box); }
  void WipeOverlay() override {
    ++whole_wipes;
    overlay.Forget();
  }
  void ApplyScrollBar(const ScrollBarModel& bar) override { applied.push_back(bar); }
  void ApplyLineItems() override { ++line_applies; }
  void RemoveLevelLabels() override {
    ++label_removals;
    labels.clear();
  }
  std::vector<int> LevelLabelIndexes() const override {
    std::vector<int> indexes;
    for (const auto& [index, label] : labels) indexes.push_back(index);
    return indexes;
  }
  void ShowLevelLabel(int index, const std::string& caption, std::int32_t l, std::int32_t t) override {
    labels[index] = {caption, l, t};
  }
  void RemoveLevelLabel(int index) override { labels.erase(index); }
  void HideFloatingBox() override { ++box_hides; }
  void PlaceTwips(double t, double l) override {
    top = t;
    left = l;
  }
  void FitToMainArea() override { fitted = true; }
  void ShowWindow() override { shown = true; }
};

// Stands for the main window: records each call, answers queries from public maps, and creates and
// owns the chart windows the driver asks for.
class FakeChartHost final : public ChartHost {
 public:
  bool visible = true;
  std::vector<bool> busy;  // every SetBusy call
  // Group and Object start at position 0; any other selector reads as -1, because SelectorPosition
  // answers -1 for a key not in the map.
  std::map<Selector, int> positions{{Selector::Group, 0}, {Selector::Object, 0}};
  std::map<Selector, std::string> texts;
  std::vector<std::pair<Selector, int>> set_positions;
  // Starts with the show-chart button pressed, so a test that needs it released clears the set.
  std::set<std::string> pressed{std::string(kShowChartButton)};
  std::map<std::string, bool> enabled;
  int button_count = 25;
  // Unloading never erases from this list, so pointers to closed windows stay valid for the rest
  // of a test.
  std::vector<std::unique_ptr<FakeChartWindow>> windows;
  FakeChartWindow* default_window = nullptr;
  std::vector<ChartWindowPort*> unloaded;
  ChartDriver* driver = nullptr;  // receives the unload step, as a real window's closing does
  int previous = 0;
  int next = 0;
  std::map<int, std::string> panels;
  std::vector<std::pair<int, int>> menus;  // where the Diagram menu opened

  bool MainWindowVisible() const override { return visible; }
  void SetBusy(bool b) override { busy.push_back(b); }
  int SelectorPosition(Selector s) const override { return positions.count(s) ? positions.at(s) : -1; }
  void SetSelectorPosition(Selector s, int p) override {
    set_positions.emplace_back(s, p);
    positions[s] = p;
  }
  std::string SelectorText(Selector s) const override { return texts.count(s) ? texts.at(s) : std::string(); }
  bool IsPressed(std::string_view key) const override { return pressed.count(std::string(key)) > 0; }
  void SetPressed(std::string_view key, bool p) override {
    if (p)
      pressed.insert(std::string(key));
    else
      pressed.erase(std::string(key));
  }
  void SetCommandEnabled(std::string_view key, bool e) override { enabled[std::string(key)] = e; }
  int ChartToolbarButtonCount() const override { return button_count; }
  // Made on first request and handed out again until UnloadChartWindow clears it; after that the
  // next call makes a fresh window.
  ChartWindowPort* DefaultChartWindow() override {
    if (!default_window) default_window = Make();
    return default_window;
  }
  ChartWindowPort* NewChartWindow() override { return Make(); }
  // The driver is told while the window is still the default; the default is dropped only after,
  // so the next DefaultChartWindow call makes a new window.
  void UnloadChartWindow(ChartWindowPort* window) override {
    unloaded.push_back(window);
    if (driver) driver->WindowUnloaded(*window);
    if (window == default_window) default_window = nullptr;
  }
  void SetStatusPanelText(int panel, const std::string& text) override { panels[panel] = text; }
  void ShowChartMenu(ChartWindowPort&, int x, int y) override { menus.emplace_back(x, y); }
  void SetMainWindowPointer(std::int32_t shape) override { main_pointer = shape; }
  std::int32_t MainWindowPointer() const override { return main_pointer; }
  std::int32_t main_pointer = 0;
  void PreviousObject() override { ++previous; }
  void NextObject() override { ++next; }

 private:
  // Appends a new window to the owned list and returns a raw pointer to it; the unique_ptr keeps
  // each window at the same address as the vector grows.
  FakeChartWindow* Make() {
    windows.push_back(std::make_unique<FakeChartWindow>());
    return windows.back().get();
  }
};

}  // namespace pk::test
