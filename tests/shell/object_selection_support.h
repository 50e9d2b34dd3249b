// Test stand-ins for the object selection: selectors over plain vectors, a file seam that
// counts reads, recording chart services, and a small world wiring them to a ShellState.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/workspace.h"
#include "platform/file_system.h"
#include "platform/message_presenter.h"
#include "platform/settings_store.h"
#include "shell/object_selection.h"
#include "shell/object_table_startup.h"
#include "shell/selector_lists.h"
#include "shell/shell_state.h"
#include "support/counting_file_system.h"
#include "support/started_state.h"

namespace pk::test {

// Selectors as vectors. The object selector keeps its entries sorted without regard to
// letter case; setting a position runs the click like the main window's selectors.
class MemorySelectors final : public SelectorLists {
 public:
  struct Box {
    std::vector<std::string> items;
    int position = -1;
    EditText edit;
    std::string tooltip;
    bool enabled = true;
  };

  int Count(Selector s) const override { return static_cast<int>(box(s).items.size()); }
  int Position(Selector s) const override { return box(s).position; }
  void SetPosition(Selector s, int position) override {
    if (position < 0 || position >= Count(s)) return;
    ShowEntry(s, position);
    Click(s);
  }
  void SetEnabled(Selector s, bool enabled) override { box(s).enabled = enabled; }
  void Click(Selector s) override {
    ++clicks[Index(s)];
    if (handlers[Index(s)]) handlers[Index(s)]();
  }
  void Clear(Selector s) override {
    ++clears;
    box(s) = Box{{}, -1, {}, box(s).tooltip, box(s).enabled};
  }
  int clears = 0;  // lists emptied, to be filled again
  void AddItem(Selector s, const std::string& text) override {
    auto& items = box(s).items;
    if (s != Selector::Object) {
      items.push_back(text);
      return;
    }
    const auto at = std::upper_bound(
        items.begin(), items.end(), text,
        [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
    const int position = static_cast<int>(at - items.begin());
    items.insert(at, text);
    if (box(s).position >= position) ++box(s).position;
  }
  std::string ItemText(Selector s, int position) const override {
    return position >= 0 && position < Count(s) ? box(s).items[static_cast<size_t>(position)] : std::string();
  }
  void ShowEntry(Selector s, int position) override {
    box(s).position = position;
    const std::string text = ItemText(s, position);
    box(s).edit = {text, static_cast<int>(text.size()), 0};
  }
  void SetToolTip(Selector s, const std::string& text) override { box(s).tooltip = text; }
  EditText Edit(Selector s) const override { return box(s).edit; }
  void SetEdit(Selector s, const EditText& edit) override { box(s).edit = edit; }
  void ShowComboDropDown(Selector s) override { ++dropdowns[Index(s)]; }

  Box& box(Selector s) { return boxes[Index(s)]; }
  const Box& box(Selector s) const { return boxes[Index(s)]; }
  static size_t Index(Selector s) { return static_cast<size_t>(s); }

  std::array<Box, 5> boxes;
  std::array<std::function<void()>, 5> handlers;
  std::array<int, 5> clicks{};
  std::array<int, 5> dropdowns{};
};

// What the chart side was asked to do.
struct ChartRecorder {
  bool chart_current = false;
  std::vector<std::int32_t> redraws;           // object index of each redraw
  std::vector<std::pair<int, int>> positions;  // (pActiveIndex, pObjIndex)
  std::vector<int> group_positions;            // pActiveIndex alone
  std::vector<std::int32_t> hidden_label_sets;
  int hide_line_items = 0;
  int parameter_refreshes = 0;
  int command_state_updates = 0;

  ObjectSelectionServices Services() {
    ObjectSelectionServices s;
    s.HasCurrentChart = [this] { return chart_current; };
    s.SetChartPositions = [this](int g, int o) { positions.emplace_back(g, o); };
    s.SetChartGroupPosition = [this](int g) { group_positions.push_back(g); };
    s.RedrawChart = [this](std::int32_t index) { redraws.push_back(index); };
    s.HideTrendLineControls = [this] { ++hide_line_items; };
    s.HideStockLabels = [this](std::int32_t set) { hidden_label_sets.push_back(set); };
    s.RefreshParameterDialog = [this] { ++parameter_refreshes; };
    s.UpdateObjectCommandStates = [this] { ++command_state_updates; };
    return s;
  }
};

// One started program's state over a memory file system (the load's own steps run, the
// object table left to the test), with the selectors' clicks wired to the object selection
// as the main window wires them.
struct SelectionWorld {
  inline static const fs::path kProgramFolder = "/program/";
  inline static const fs::path kDataFolder = "/data/";

  MemoryFileSystem disk;
  CountingFileSystem files{disk};
  SettingsStore settings{"/config/settings.ini", disk};
  RecordingPresenter presenter;
  ShellEnvironment env{settings, files, presenter};
  ShellState state;
  MemorySelectors selectors;
  ChartRecorder chart;
  ObjectSelection selection{state, env, selectors, chart.Services()};

  SelectionWorld() {
    disk.AddFolder(kProgramFolder);
    disk.AddFolder(kDataFolder);
    RunLoadWithoutWindows(state, env,
                          {.ProgramFolder = kProgramFolder.string(), .DataFolder = kDataFolder.string()});
    files.ResetCounts();  // what the tests count starts after the load
    selectors.handlers[MemorySelectors::Index(Selector::Group)] = [this] { selection.GroupClick(); };
    selectors.handlers[MemorySelectors::Index(Selector::Object)] = [this] { selection.ObjectClick(); };
  }

  // The object the active chart shows, by name.
  std::string ShownName() const {
    const auto k = static_cast<size_t>(state.Objects.CurrentObjectIndex);
    const auto& array = state.Objects.Objects.InvestmentArray;
    return k < array.size() ? std::string(TrimBlanks(array[k].DisplayName)) : std::string();
  }
  // Chooses the group entry with this text, as a user's click does.
  void ChooseGroup(const std::string& text) {
    for (int i = 0; i < selectors.Count(Selector::Group); ++i)
      if (selectors.ItemText(Selector::Group, i) == text) return selectors.SetPosition(Selector::Group, i);
    ADD_FAILURE() << "no group " << text;
  }
  void ChooseObject(const std::string& text) {
    for (int i = 0; i < selectors.Count(Selector::Object); ++i)
      if (selectors.ItemText(Selector::Object, i) == text) return selectors.SetPosition(Selector::Object, i);
    ADD_FAILURE() << "no object " << text;
  }
  std::vector<std::string> Items(Selector s) const { return selectors.box(s).items; }
  // The workspace file as stored.
  WorkspaceState StoredWorkspace() {
    WorkspaceState stored;
    EXPECT_TRUE(
        ReadWorkspaceSettings(stored, disk, kProgramFolder, {}, WorkspaceReadKind::NewChartWindow).ok());
    return stored;
  }
};

// The object table's part of the load (lines 110 to 330 of the program's list, its steps
// filled in), over the world's selectors. The settings' part ran when the world was made,
// so a test can set up the folders and the state the table is built from in between.
inline void StartUp(SelectionWorld& w) {
  RunLoadWithoutWindows(w.state, w.env,
                        {.ProgramFolder = SelectionWorld::kProgramFolder.string(),
                         .DataFolder = SelectionWorld::kDataFolder.string(),
                         .Selectors = &w.selectors,
                         .FillSlots =
                             [&w](StartupSequence& load) {
                               FillObjectTableSteps(load, w.state, w.env, w.selectors, w.selection, {});
                             },
                         .FromLine = 110,
                         .ToLine = 330});
}

}  // namespace pk::test
