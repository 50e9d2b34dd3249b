// Group changes and object loads with own price files: the start-up fill, the group
// entries, LoadSelectedObject's paths and the chart lines that must survive a switch.
#include "shell/object_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/day_numbers.h"
#include "core/text_codec.h"
#include "sample_data/sample_data.h"
#include "sample_data/sample_writer.h"
#include "shell/object_selection_support.h"
#include "shell/object_table_startup.h"
#include "shell/own_files_fixture.h"

namespace pk {
namespace {

using test::OwnObject;
using test::SelectionWorld;
using test::StartUp;
using test::StartWithChart;
using test::WriteOwnFiles;

TrendLine Line(float price) {
  TrendLine line;
  line.InUse = kFlagTrue;
  line.Date1 = ToDayNumber(2024, 3, 1);
  line.Date2 = ToDayNumber(2024, 6, 3);
  line.Price1 = price;
  line.Price2 = price + 10;
  line.LineStyle = 1;
  line.Color = 0x0000FF;
  return line;
}

TEST(ObjectTableStartUp, OwnFilesFillTheGroupsAndLoadTheFirstObject) {
  SelectionWorld w;
  WriteOwnFiles(w);
  StartUp(w);

  EXPECT_EQ(w.Items(Selector::Group),
            (std::vector<std::string>{"Alla", "Portfölj", "Sökresultat", "Banker", "Verkstad"}));
  EXPECT_EQ(w.Items(Selector::Object), (std::vector<std::string>{"ABJ", "Atvik Kraft", "Eriksvik B",
                                                                 "Handelskassan", "SEJ A", "Volby B"}));
  EXPECT_EQ(w.selectors.Position(Selector::Object), 0);
  EXPECT_EQ(w.ShownName(), "ABJ");
  EXPECT_EQ(w.state.Objects.ActivePriceCount(), 30);
  EXPECT_TRUE(w.state.MainWindow.visitedID_Group_Click);
  // The first start on an empty program folder writes fresh records and shows nothing.
  EXPECT_EQ(w.StoredWorkspace().WorkspaceCount(), 6);
  EXPECT_TRUE(w.presenter.shown().empty()) << w.presenter.last().text;
  // Default parameter mode and day-list flags: general set; named groups included.
  EXPECT_TRUE(w.state.Parameters.UseGeneralParameters);
  EXPECT_EQ(w.state.GroupIncludeFlags, (std::vector<bool>{false, true, false, true}));
  EXPECT_TRUE(w.chart.redraws.empty());  // no chart window yet
}

TEST(ObjectTableStartUp, MissingCatalogueAndGroupFilesGoOnEmpty) {
  SelectionWorld w;
  StartUp(w);
  ASSERT_EQ(w.presenter.shown().size(), 2u);
  EXPECT_EQ(w.presenter.shown()[0].text, "Kan ej hitta filen med objektinformation.");
  EXPECT_EQ(w.presenter.shown()[1].text, "Kan ej hitta filen med gruppinformation");
  EXPECT_EQ(w.Items(Selector::Group), (std::vector<std::string>{"Alla", "Portfölj", "Sökresultat"}));
  EXPECT_EQ(w.selectors.Count(Selector::Object), 0);
  EXPECT_EQ(w.state.Objects.CurrentObjectIndex, 0);
}

// One group change with a live chart on ABJ. `reads` counts price-file reads.
struct GroupRow {
  const char* name;
  const char* group;
  std::vector<std::string> portfolio;
  bool suppress;
  std::vector<std::string> items;
  const char* shown_after;
  int object_position;  // -1: none selected
  bool charts_live_after;
  int redraws;
};

TEST(LoadGroupObjects, EachEntryFillsTheListAndBringsTheChartInLine) {
  const GroupRow rows[] = {
      {"group holding the shown object keeps it",
       "Verkstad",
       {},
       false,
       {"ABJ", "Atvik Kraft", "Eriksvik B", "Volby B"},
       "ABJ",
       0,
       true,
       1},
      {"group without the shown object loads its first",
       "Banker",
       {},
       false,
       {"Handelskassan", "SEJ A"},
       "Handelskassan",
       0,
       true,
       1},
      {"portfolio holding the shown object keeps it",
       "Portfölj",
       {"Volby B", "SEJ A", "ABJ"},
       false,
       {"ABJ", "SEJ A", "Volby B"},
       "ABJ",
       0,
       true,
       1},
      {"portfolio without it loads the first",
       "Portfölj",
       {"SEJ A", "Volby B"},
       false,
       {"SEJ A", "Volby B"},
       "SEJ A",
       0,
       true,
       1},
      {"empty portfolio ends the live chart", "Portfölj", {}, false, {}, "ABJ", -1, false, 0},
      {"suppressed: filled, nothing selected or loaded",
       "Banker",
       {},
       true,
       {"Handelskassan", "SEJ A"},
       "ABJ",
       -1,
       true,
       0},
  };
  for (const GroupRow& row : rows) {
    SCOPED_TRACE(row.name);
    SelectionWorld w;
    StartWithChart(w);
    for (const std::string& name : row.portfolio)
      w.state.Portfolio.PortfolioObjects.push_back(FixedText(name, 20));
    w.state.Portfolio.PortfolioObjectCount = static_cast<std::int32_t>(row.portfolio.size());
    w.state.MainWindow.SuppressObjectClick = row.suppress;

    w.ChooseGroup(row.group);

    EXPECT_EQ(w.Items(Selector::Object), row.items);
    EXPECT_EQ(w.ShownName(), row.shown_after);
    EXPECT_EQ(w.selectors.Position(Selector::Object), row.object_position);
    EXPECT_EQ(w.state.Redraw.ChartsLive, row.charts_live_after);
    EXPECT_EQ(static_cast<int>(w.chart.redraws.size()), row.redraws);
    if (row.suppress) {
      EXPECT_EQ(w.files.TotalReads(), 0);
    }
    // A look at an empty group leaves the chart on its object and that object's group.
    if (row.items.empty()) {
      EXPECT_TRUE(w.chart.positions.empty());
    }
  }
}

TEST(LoadGroupObjects, NoSearchResultsShowTheMessageAndPutBothSelectorsBack) {
  SelectionWorld w;
  StartWithChart(w);
  w.ChooseGroup("Verkstad");
  w.ChooseObject("Atvik Kraft");
  const std::vector<std::string> before = w.Items(Selector::Object);
  w.presenter.Clear();

  w.ChooseGroup("Sökresultat");

  ASSERT_FALSE(w.presenter.shown().empty());
  EXPECT_EQ(w.presenter.shown()[0].text, "Markera ett objekt i listan innan du klickar på sökknappen.");
  EXPECT_EQ(w.presenter.shown()[0].title, "Pelmora Kastrin 2");
  EXPECT_EQ(w.selectors.ItemText(Selector::Group, w.selectors.Position(Selector::Group)), "Verkstad");
  EXPECT_EQ(w.Items(Selector::Object), before);
  EXPECT_EQ(w.selectors.ItemText(Selector::Object, w.selectors.Position(Selector::Object)), "Atvik Kraft");
  EXPECT_EQ(w.ShownName(), "Atvik Kraft");
}

TEST(LoadGroupObjects, SearchResultsListTheHitsAndLoadTheFirst) {
  SelectionWorld w;
  StartWithChart(w);
  w.state.Screening.SearchResultNames = {"", FixedText("SEJ A", 30), FixedText("Volby B", 30)};
  w.state.Screening.SearchResultCount = 2;
  w.ChooseGroup("Sökresultat");
  EXPECT_EQ(w.Items(Selector::Object), (std::vector<std::string>{"SEJ A", "Volby B"}));
  EXPECT_EQ(w.ShownName(), "SEJ A");
  EXPECT_EQ(w.state.MainWindow.lst_Sel_Indx_grp, 2);
}

TEST(FillObjectList, SelectsOnlyForAllAndSearchResults) {
  SelectionWorld w;
  StartWithChart(w);
  w.state.MainWindow.newState = false;  // restoring the last state
  w.state.Portfolio.PortfolioObjects = {"", FixedText("SEJ A", 20)};
  w.state.Portfolio.PortfolioObjectCount = 1;
  const struct {
    const char* group;
    int position;
  } rows[] = {{"Portfölj", -1}, {"Banker", -1}, {"Alla", 0}};
  for (const auto& row : rows) {
    w.ChooseGroup(row.group);
    EXPECT_EQ(w.selectors.Position(Selector::Object), row.position) << row.group;
  }
  EXPECT_TRUE(w.chart.redraws.empty());
}

TEST(LoadSelectedObject, TheSameObjectAgainReadsNothing) {
  SelectionWorld w;
  StartWithChart(w);
  w.ChooseObject("ABJ");
  EXPECT_EQ(w.files.TotalReads(), 0);
  EXPECT_TRUE(w.chart.redraws.empty());
  EXPECT_EQ(w.chart.command_state_updates, 1);

  // A new chart window waits for its object: the same object is loaded again.
  w.state.MainWindow.NewChartObjectSelected = true;
  w.ChooseObject("ABJ");
  EXPECT_EQ(w.files.Reads("ABJ.prc"), 1);
  EXPECT_EQ(w.chart.redraws, (std::vector<std::int32_t>{1}));
}

// Catalogue entries sharing one name, two of them in one group: "Alla" and the catalogue
// groups list every entry of theirs, namesakes in catalogue order, and the row chosen is
// the entry loaded; the group's first row is its own entry, not an earlier namesake of
// another group.
TEST(LoadSelectedObject, EveryCatalogueListLoadsTheChosenNamesake) {
  SelectionWorld w;
  Catalogue c;
  const struct {
    const char* code;
    const char* name;
    int group;
    int bars;
  } objects[] = {
      {"ABJ1", "ABJ", 1, 30}, {"SEJ", "SEJ A", 1, 25}, {"ABJ2", "ABJ", 1, 12}, {"ABJB", "ABJ", 2, 20}};
  for (const auto& o : objects) {
    c.InvestmentArray.push_back({o.code, o.name, o.group});
    ASSERT_TRUE(sample::WritePriceFile(w.disk, SelectionWorld::kDataFolder / (std::string(o.code) + ".prc"),
                                       test::Bars(o.bars, o.bars))
                    .ok());
  }
  c.InvestmentCount = 4;
  c.GroupNames = {"", "Verkstad", "Banker"};
  c.GroupCount = 2;
  ASSERT_TRUE(sample::WriteObjectInfoFile(w.disk, SelectionWorld::kDataFolder / "InvInfo.dat", c).ok());
  ASSERT_TRUE(sample::WriteGroupInfoFile(w.disk, SelectionWorld::kDataFolder / "Category.dat", c).ok());
  StartUp(w);
  w.chart.chart_current = true;
  w.state.Redraw.ChartsLive = true;
  ASSERT_EQ(w.Items(Selector::Object), (std::vector<std::string>{"ABJ", "ABJ", "ABJ", "SEJ A"}));
  const struct {
    const char* group;
    int position;
    std::int32_t index;
    int bars;
  } rows[] = {{"Alla", 1, 3, 12},     {"Alla", 0, 1, 30},     {"Alla", 2, 4, 20},
              {"Alla", 3, 2, 25},     {"Verkstad", 1, 3, 12}, {"Verkstad", 0, 1, 30},
              {"Verkstad", 2, 2, 25}, {"Banker", 0, 4, 20},   {"Verkstad", 1, 3, 12}};
  for (const auto& row : rows) {
    w.ChooseGroup(row.group);
    w.selectors.SetPosition(Selector::Object, row.position);
    EXPECT_EQ(w.state.Objects.CurrentObjectIndex, row.index) << row.group << ' ' << row.position;
    EXPECT_EQ(w.state.Objects.ActivePriceCount(), row.bars) << row.group << ' ' << row.position;
  }
}

TEST(LoadSelectedObject, PathsOfOneLoad) {
  struct Row {
    const char* name;
    const char* object;
    bool live;
    std::int32_t shown_after;
    int bars_after;
    std::vector<std::string> messages;
    int redraws;
  };
  const Row rows[] = {
      {"enough bars redraws", "Atvik Kraft", true, 6, 12, {}, 1},
      {"one bar: the two-days message, no redraw",
       "Volby B",
       true,
       4,
       1,
       {"Det måste finnas kurser för minst två dagar registrerade"},
       0},
      {"unreadable file: no old prices drawn",
       "Eriksvik B",
       true,
       5,
       0,
       {"Felaktig sökväg.", "Det måste finnas kurser för minst två dagar registrerade"},
       0},
      {"no chart live: loaded, not drawn", "Atvik Kraft", false, 6, 12, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SelectionWorld w;
    StartWithChart(w);
    w.state.Redraw.ChartsLive = row.live;
    w.ChooseObject(row.object);
    EXPECT_EQ(w.state.Objects.CurrentObjectIndex, row.shown_after);
    EXPECT_EQ(w.state.Objects.ActivePriceCount(), row.bars_after);
    std::vector<std::string> shown;
    for (const MessageRequest& m : w.presenter.shown()) shown.push_back(m.text);
    EXPECT_EQ(shown, row.messages);
    EXPECT_EQ(static_cast<int>(w.chart.redraws.size()), row.redraws);
    EXPECT_TRUE(w.state.Redraw.RecalcNeeded);
    EXPECT_EQ(w.state.MainWindow.lst_Sel_Indx_obj, w.selectors.Position(Selector::Object));
  }
}

TEST(LoadSelectedObject, ObjectParametersLabelsAndTheParameterDialog) {
  SelectionWorld w;
  StartWithChart(w);
  w.state.Parameters.UseGeneralParameters = false;
  w.state.Workspace.Record(6).Parameters.RSI = 9;
  w.state.Chart.LabelSets[1] = 42;
  w.ChooseObject("Atvik Kraft");
  EXPECT_EQ(w.state.Parameters.CurrentParameters.RSI, 9);
  EXPECT_EQ(w.chart.parameter_refreshes, 1);
  EXPECT_EQ(w.chart.hidden_label_sets, (std::vector<std::int32_t>{42}));
  EXPECT_EQ(w.state.Chart.LabelSets[1], 0);
}

TEST(LoadSelectedObject, ANameTheCatalogueLacksChangesNeitherTheChartNorObjectOne) {
  SelectionWorld w;
  StartWithChart(w);
  w.ChooseObject("Atvik Kraft");
  w.state.Runtime.TrendLines.Table.Line(1, 1, 1) = Line(50);
  const PriceSeries shown_prices = w.state.Objects.ActivePrices;
  w.chart.redraws.clear();
  w.state.Portfolio.PortfolioObjects = {"", FixedText("Okänd AB", 20)};
  w.state.Portfolio.PortfolioObjectCount = 1;

  w.ChooseGroup("Portfölj");

  EXPECT_EQ(w.ShownName(), "Atvik Kraft");
  EXPECT_EQ(w.state.Objects.ActivePrices, shown_prices);
  EXPECT_TRUE(w.chart.redraws.empty());
  const WorkspaceState stored = w.StoredWorkspace();
  EXPECT_EQ(stored.Record(1).Lines, StoredTrendLines{});   // object 1's record untouched
  EXPECT_EQ(stored.Record(6).Lines.Line(1, 1), Line(50));  // the shown object's line kept
  EXPECT_EQ(w.state.Runtime.TrendLines.Table.Line(1, 1, 1), Line(50));
}

TEST(TrendLinesOnSwitch, LinesDrawnSurviveObjectAndGroupSwitches) {
  SelectionWorld w;
  StartWithChart(w);
  TrendLineTable& table = w.state.Runtime.TrendLines.Table;

  table.Line(1, 1, 1) = Line(100);  // drawn on ABJ, not stored
  w.ChooseObject("SEJ A");
  EXPECT_EQ(w.StoredWorkspace().Record(1).Lines.Line(1, 1), Line(100));
  EXPECT_EQ(table.Line(1, 1, 1), TrendLine{});

  table.Line(1, 2, 3) = Line(200);  // drawn on SEJ A
  w.ChooseGroup("Verkstad");        // SEJ A is not in it: its first object, ABJ, comes back
  EXPECT_EQ(w.ShownName(), "ABJ");
  EXPECT_EQ(w.StoredWorkspace().Record(2).Lines.Line(2, 3), Line(200));
  EXPECT_EQ(table.Line(1, 1, 1), Line(100));
  EXPECT_EQ(table.LoadedObject(1), 1);
}

TEST(TrendLinesOnSwitch, UnchangedLinesDoNotRewriteTheFile) {
  SelectionWorld w;
  StartWithChart(w);
  w.ChooseObject("SEJ A");
  w.ChooseGroup("Banker");
  w.ChooseObject("Handelskassan");
  EXPECT_EQ(w.files.Writes("wspset.dat"), 0);
}

// The chart window keeps the positions it is told, and tells them back, as a window does.
void KeepWindowPositions(SelectionWorld& w) {
  ObjectSelectionServices& s = w.selection.Services();
  auto window = std::make_shared<std::pair<int, int>>(-1, -1);
  s.SetChartPositions = [window, record = s.SetChartPositions](int group, int object) {
    *window = {group, object};
    if (record) record(group, object);
  };
  s.SetChartGroupPosition = [window, record = s.SetChartGroupPosition](int group) {
    window->first = group;
    if (record) record(group);
  };
  s.ChartPositions = [window] { return *window; };
}

// "Alla" lists ABJ, Atvik Kraft, Eriksvik B (no prices), Handelskassan, SEJ A, Volby B (one
// day); "Verkstad" ABJ, Atvik Kraft, Eriksvik B, Volby B. The arrows pass over the objects
// that cannot be drawn, wrapping at the ends, and go from the object shown whatever the
// object field holds.
TEST(NextPreviousObject, StepOverObjectsThatCannotBeDrawn) {
  struct Row {
    const char* group;
    const char* from;
    const char* next;
    const char* previous;
  };
  const Row rows[] = {
      {"Alla", "ABJ", "Atvik Kraft", "SEJ A"},
      {"Alla", "Atvik Kraft", "Handelskassan", "ABJ"},
      {"Alla", "Handelskassan", "SEJ A", "Atvik Kraft"},
      {"Alla", "SEJ A", "ABJ", "Handelskassan"},
      {"Verkstad", "Atvik Kraft", "ABJ", "ABJ"},
      {"Banker", "SEJ A", "Handelskassan", "Handelskassan"},
  };
  for (const Row& row : rows) {
    for (const bool next : {true, false}) {
      SelectionWorld w;
      StartWithChart(w);
      KeepWindowPositions(w);
      w.ChooseGroup(row.group);
      w.ChooseObject(row.from);
      // A text that names nothing, typed over the object shown.
      w.selectors.ShowEntry(Selector::Object, -1);
      w.selectors.SetEdit(Selector::Object, {"Sjöbx", 5, 0});
      w.chart.redraws.clear();
      next ? w.selection.NextObject() : w.selection.PreviousObject();
      const std::string expected = next ? row.next : row.previous;
      const std::string where = std::string(row.group) + ", " + row.from + (next ? " next" : " previous");
      EXPECT_EQ(w.ShownName(), expected) << where;
      EXPECT_EQ(w.selectors.ItemText(Selector::Object, w.selectors.Position(Selector::Object)), expected)
          << where;
      EXPECT_EQ(w.selectors.Text(Selector::Object), expected) << where;
      EXPECT_EQ(w.chart.redraws.size(), 1u) << where;
      EXPECT_TRUE(w.presenter.shown().empty()) << where;
    }
  }
}

// No other object of the group can be drawn: the chart stays, and the box says why once.
// A group of one object, shown, has nothing to say.
TEST(NextPreviousObject, NoOtherObjectToDrawLeavesTheChart) {
  struct Row {
    const char* group;
    const char* from;
    size_t boxes;
  };
  const Row rows[] = {{"Verkstad", "ABJ", 1}, {"Banker", "SEJ A", 0}};
  for (const Row& row : rows) {
    for (const bool next : {true, false}) {
      SelectionWorld w;
      StartWithChart(w);
      KeepWindowPositions(w);
      // Atvik Kraft of "Verkstad" is down to one day; "Banker" has SEJ A alone left.
      ASSERT_TRUE(
          sample::WritePriceFile(w.disk, SelectionWorld::kDataFolder / "ATCO.prc", test::Bars(1, 9)).ok());
      w.state.Objects.Objects.InvestmentArray[3].GroupNumber = 2;  // Handelskassan out of "Banker"
      w.ChooseGroup(row.group);
      w.ChooseObject(row.from);
      const int position = w.selectors.Position(Selector::Object);
      w.chart.redraws.clear();
      w.presenter.Clear();
      next ? w.selection.NextObject() : w.selection.PreviousObject();
      EXPECT_EQ(w.ShownName(), row.from) << row.group;
      EXPECT_EQ(w.selectors.Position(Selector::Object), position) << row.group;
      EXPECT_TRUE(w.chart.redraws.empty()) << row.group;
      ASSERT_EQ(w.presenter.shown().size(), row.boxes) << row.group;
      if (row.boxes > 0) {
        EXPECT_EQ(w.presenter.shown().front().text, std::string(kTwoDaysMessage));
      }
    }
  }
  SelectionWorld empty;
  empty.selection.NextObject();
  empty.selection.PreviousObject();
  EXPECT_EQ(empty.selectors.clicks[1], 0);
  EXPECT_TRUE(empty.presenter.shown().empty());
}

// A group's choice loads its first object that can be drawn; with none, the box once and
// the chart, its group and its object as they were.
TEST(LoadGroupObjects, AGroupLoadsItsFirstObjectThatCanBeDrawn) {
  SelectionWorld w;
  StartWithChart(w);
  KeepWindowPositions(w);
  w.ChooseGroup("Banker");
  w.ChooseObject("SEJ A");
  // "Verkstad" with ABJ down to one day: Atvik Kraft is its first object to draw.
  ASSERT_TRUE(sample::WritePriceFile(w.disk, SelectionWorld::kDataFolder / "ABJ.prc", test::Bars(1, 9)).ok());
  w.presenter.Clear();
  w.ChooseGroup("Verkstad");
  EXPECT_EQ(w.ShownName(), "Atvik Kraft");
  EXPECT_EQ(w.selectors.Text(Selector::Object), "Atvik Kraft");
  EXPECT_TRUE(w.presenter.shown().empty());

  // Atvik Kraft too: nothing of "Verkstad" can be drawn.
  w.ChooseGroup("Banker");
  w.ChooseObject("SEJ A");
  ASSERT_TRUE(
      sample::WritePriceFile(w.disk, SelectionWorld::kDataFolder / "ATCO.prc", test::Bars(1, 9)).ok());
  w.presenter.Clear();
  w.chart.redraws.clear();
  w.ChooseGroup("Verkstad");
  EXPECT_EQ(w.ShownName(), "SEJ A");
  EXPECT_EQ(w.selectors.Text(Selector::Group), "Banker");
  EXPECT_EQ(w.selectors.Text(Selector::Object), "SEJ A");
  ASSERT_EQ(w.presenter.shown().size(), 1u);
  EXPECT_EQ(w.presenter.shown().front().text, std::string(kTwoDaysMessage));
}

// The selectors show again the object in force and its group, loading nothing: the chart
// window's own positions when a window is current (whatever the selectors and the flags
// say), else the object loaded last.
TEST(ShowObjectInForce, TheSelectorsNameTheObjectInForce) {
  struct Row {
    const char* name;
    bool chart;
    std::function<void(SelectionWorld&)> then;  // what the user did after SEJ A of "Banker"
    const char* group;
    const char* object;  // "": no entry shown
  };
  const auto typed_over = [](SelectionWorld& w) {
    w.selectors.ShowEntry(Selector::Object, -1);
    w.selectors.SetEdit(Selector::Object, {"Sjöbx", 5, 0});
  };
  const Row rows[] = {
      {"a chart, a text typed over", true, typed_over, "Banker", "SEJ A"},
      {"no chart, a text typed over", false, typed_over, "Banker", "SEJ A"},
      {"a chart, an empty group chosen", true,
       [](SelectionWorld& w) {
         w.ChooseGroup("Portfölj");
         ASSERT_EQ(w.selectors.Count(Selector::Object), 0);
       },
       "Banker", "SEJ A"},
      {"a chart, the flags on another object", true,
       [](SelectionWorld& w) {
         w.state.MainWindow.lst_Sel_Indx_grp = GroupEntry::kAll;
         w.state.MainWindow.lst_Sel_Indx_obj = 0;
         w.selectors.SetEdit(Selector::Group, {"Ba", 2, 0});
       },
       "Banker", "SEJ A"},
      {"a chart, a position past the list", true,
       [](SelectionWorld& w) {
         w.ChooseGroup("Portfölj");
         const std::vector<std::string> groups = w.Items(Selector::Group);
         const auto verkstad = std::find(groups.begin(), groups.end(), "Verkstad") - groups.begin();
         w.selection.Services().SetChartPositions(static_cast<int>(verkstad), 7);
       },
       "Verkstad", ""},
  };
  for (const Row& row : rows) {
    SelectionWorld w;
    StartWithChart(w);
    KeepWindowPositions(w);
    w.ChooseGroup("Banker");
    w.ChooseObject("SEJ A");
    w.chart.chart_current = row.chart;
    row.then(w);
    const std::int32_t shown = w.state.Objects.CurrentObjectIndex;
    w.files.ResetCounts();
    w.chart.redraws.clear();
    w.selection.ShowObjectInForce();
    EXPECT_EQ(w.selectors.Text(Selector::Group), row.group) << row.name;
    EXPECT_EQ(w.selectors.ItemText(Selector::Group, w.selectors.Position(Selector::Group)), row.group)
        << row.name;
    EXPECT_EQ(w.selectors.Text(Selector::Object), row.object) << row.name;
    EXPECT_EQ(w.selectors.ItemText(Selector::Object, w.selectors.Position(Selector::Object)), row.object)
        << row.name;
    // The list is the group's own.
    const std::vector<std::string> listed = w.Items(Selector::Object);
    EXPECT_EQ(listed, std::string(row.group) == "Banker"
                          ? (std::vector<std::string>{"Handelskassan", "SEJ A"})
                          : (std::vector<std::string>{"ABJ", "Atvik Kraft", "Eriksvik B", "Volby B"}))
        << row.name;
    // Nothing is loaded.
    EXPECT_EQ(w.state.Objects.CurrentObjectIndex, shown) << row.name;
    EXPECT_TRUE(w.chart.redraws.empty()) << row.name;
    for (const OwnObject& o : test::kObjects)
      EXPECT_EQ(w.files.Reads(std::string(o.code) + ".prc"), 0) << row.name << ": " << o.code;
    EXPECT_TRUE(w.presenter.shown().empty()) << row.name;
  }
}

TEST(PortfolioObjectsChanged, RefillsThePortfolioGroup) {
  SelectionWorld w;
  StartWithChart(w);
  w.ChooseGroup("Portfölj");
  EXPECT_EQ(w.selectors.Count(Selector::Object), 0);
  w.state.Portfolio.PortfolioObjects = {"", FixedText("ABJ", 20), FixedText("SEJ A", 20)};
  w.state.Portfolio.PortfolioObjectCount = 2;
  w.selection.PortfolioObjectsChanged();
  EXPECT_EQ(w.Items(Selector::Object), (std::vector<std::string>{"ABJ", "SEJ A"}));
}

}  // namespace
}  // namespace pk
