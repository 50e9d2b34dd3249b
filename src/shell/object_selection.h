// The group and object selectors at work: refilling the object list when the group changes
// (both storage modes, with or without bringing the chart in line), loading the chosen
// object into the active chart, stepping to the next or previous object, and the keys and
// focus of the four selectors.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/metastock_folders.h"
#include "core/price_files.h"
#include "shell/selector_lists.h"
#include "shell/shell_state.h"

namespace pk {

inline constexpr std::string_view kTwoDaysMessage =
    "Det måste finnas kurser för minst två dagar registrerade";
// Shown (plain box, application title) in the language in force for "Sökresultat" without
// hits.
inline constexpr std::string_view kNoSearchResultsText =
    "Please select the list item before you click search button.";

// What the object selection asks of other parts of the program. Each may stay empty: the
// step is then passed over.
struct ObjectSelectionServices {
  // A chart window is current (CurrentChartForm is set).
  std::function<bool()> HasCurrentChart;
  // Tells the current chart window the group and object positions (pActiveIndex,
  // pObjIndex) of the object it shows or is about to show, or, after a refused choice, those
  // it had before.
  std::function<void(int group_position, int object_position)> SetChartPositions;
  // Tells the current chart window its group position only (pActiveIndex).
  std::function<void(int group_position)> SetChartGroupPosition;
  // The current chart window's group and object positions (pActiveIndex, pObjIndex).
  std::function<std::pair<int, int>()> ChartPositions;
  // RedrawGraph for the current chart window and the object.
  std::function<void(std::int32_t object_index)> RedrawChart;
  // Hides the current chart window's 30 line items.
  std::function<void()> HideTrendLineControls;
  // The chart label library hides a label set.
  std::function<void(std::int32_t label_set)> HideStockLabels;
  // Object parameters were loaded: a parameter dialog on screen shows them.
  std::function<void()> RefreshParameterDialog;
  // Enables the object-dependent commands when the object selector lists any object.
  std::function<void()> UpdateObjectCommandStates;
};

class ObjectSelection {
 public:
  ObjectSelection(ShellState& state, const ShellEnvironment& env, SelectorLists& selectors,
                  ObjectSelectionServices services = {});

  ObjectSelectionServices& Services() { return services_; }

  // The selectors' click handling (a user's choice, or a position set by the program).
  void GroupClick();   // ID_Group_Click
  void ObjectClick();  // ID_Object_Click

  // Refill the object list for the group selector's entry. The Load variants bring the
  // chart in line (the shown object stays when the new list has it, otherwise the first
  // object is loaded); the Fill variants only fill, while the last state is restored.
  void LoadGroupObjects();           // own files
  void FillObjectList();             // own files
  void LoadGroupObjectsMetaStock();  // MetaStock folders
  void FillObjectListMetaStock();    // MetaStock folders

  // The portfolio's object list changed (or a file that is no portfolio emptied it): the
  // portfolio code calls this; it runs the Load variant of the storage mode.
  void PortfolioObjectsChanged();

  // Loads the object chosen in the object selector into the active chart.
  void LoadSelectedObject();

  // The group and object selectors show again the object the chart in front shows (with
  // no chart, the object last loaded) and its group: each its entry's text and position,
  // whatever was typed over them. Loads nothing; a selector that shows its entry is left
  // alone. Run when the user leaves a selector or confirms a text that names no entry.
  void ShowObjectInForce();

  // Select the next / previous entry of the object selector that can be drawn, wrapping at
  // the ends, from the object the chart shows. Entries with prices for fewer than two days
  // are passed over; when no other entry can be drawn, nothing changes and the box says why.
  void NextObject();
  void PreviousObject();

  // Writes the active chart's lines back into the shown object's workspace record when
  // that plane holds the shown object's lines and they differ from the record; the file is
  // then rewritten. Runs before anything replaces or resets the plane.
  void StoreShownTrendLines();

  // The workspace record of a catalogue index in force (WorkspaceIndexOf).
  std::int32_t WorkspaceIndex(std::int32_t object_index) const;

  // Where prices come from in the storage mode in force.
  PriceStore Prices() const;

  // Whether the object at `position` of the object list has prices for at least two days,
  // what a chart needs; read without loading it and without a message.
  bool HasTwoDaysAt(int position) const;

  // The last failure of a MetaStock group change: "<number>\n<description>" when shown.
  const std::string& LastFailureText() const { return last_failure_; }

 private:
  bool RepeatedInRedraw(Selector selector, int& last_position) const;
  void StepObject(int step);
  // The first position of the object list that can be drawn; the first position when none
  // can (its choice is then refused as any other), -1 for an empty list.
  int FirstDrawablePosition() const;
  Messenger Messages() const;
  bool HasChart() const;
  int GroupPosition() const;
  std::string GroupText() const;
  // The names listed for the group entries 1 and 2.
  std::vector<std::string> PortfolioNames() const;
  std::vector<std::string> SearchResultNames() const;
  std::vector<std::string> CatalogueNames(int group_number) const;  // 0: every object
  void ClearObjectList();
  // The selector shows its entry at `position` with the entry's whole text, the caret at
  // its end.
  void ShowWholeEntry(Selector selector, int position);
  void FillList(const std::vector<std::string>& names);
  // The position of the shown object in the object list, -1 when absent or no chart.
  int ShownObjectPosition() const;
  void SelectFirstWithoutChart();
  // "Sökresultat" without hits: the message (none while the start restores the
  // selectors), then both selectors back where they were.
  void ReturnFromEmptySearchResults();
  void ReadActivePrices(std::int32_t object_index);
  void RedrawOrWarn();
  // The chart window takes the selectors' positions and is drawn again on the object they
  // select (a group change that loaded its first object without a click).
  void RedrawOnTheSelectedObject();
  // The active chart leaves the object whose lines it shows, storing them first (the other
  // windows keep showing theirs), and shows none, in its window too, until the next
  // CopyStoredLines.
  void ReleaseActivePlane();
  // The active chart shows the lines of the shown object; any other object's lines it
  // showed are stored first.
  void CopyStoredLines();
  // MetaStock: the catalogue and entry list rebuilt from every folder, listed; false after
  // a failure, which has been handled.
  bool RebuildMetaStockCatalogue();
  // MetaStock: DataFolder + the group entry's text, with the securities listed; false after
  // a failure, which has been handled.
  bool FillFromMetaStockFolder(const std::string& folder);
  void ShowMetaStockFailure(const Status& status);
  std::int32_t MetaStockIndex(const std::string& folder, const std::string& name) const;
  // The catalogue group the object list shows: 0 for "Alla", the group's number for a
  // catalogue group, -1 for the portfolio and the search results, which list names only.
  std::int32_t ListedCatalogueGroup() const;
  // "Alla" and the catalogue groups list every entry of theirs, namesakes in catalogue
  // order (the list keeps equal names in the order they came): the number of rows before
  // `position` showing its name, which says the how-manieth namesake was chosen. 0 for
  // the lists of names, which open a name's first entry.
  int NamesakesBefore(int position) const;
  // The catalogue index of the object chosen at `position` of the object list; -1 when none.
  std::int32_t OwnFileIndexAt(int position) const;
  // A listed object as the price store finds it: its catalogue index (-1 when none) and the
  // code or key its prices are read by.
  struct ListedObject {
    std::int32_t index = -1;
    std::string price_key;
  };
  // MetaStock: the security `name` chosen at `position` of the object list.
  ListedObject MetaStockObjectAt(int position, const std::string& name) const;
  void LoadSelectedMetaStock(int object_position);
  void LoadSelectedOwnFile(int object_position);
  // The object a live chart shows while another is being chosen, to go back to when the
  // choice is refused.
  struct ShownObject {
    std::int32_t index = 0;
    PriceSeries prices;
    int group_position = -1;
    int object_position = -1;
  };
  std::optional<ShownObject> ShownBeforeChoice() const;
  void LoadSelectedCommon(int object_position, const std::optional<ShownObject>& shown);
  // A choice with fewer than two days of prices: the message, then the object, its lines
  // and parameters and both selectors back on the object the chart shows.
  void RefuseChoice(const ShownObject& shown);
  void FinishSelection();

  ShellState& state_;
  const ShellEnvironment& env_;
  SelectorLists& sel_;
  ObjectSelectionServices services_;
  bool group_done_ = false;    // the done flag of LoadGroupObjects, shared by nested runs
  int object_loads_ = 0;       // completed loads of LoadSelectedObject
  int last_group_click_ = -1;  // selector positions of the last clicks that ran
  int last_object_click_ = -1;
  std::string last_failure_;
  mutable std::unique_ptr<MetaStockPriceSource> metastock_source_;
  mutable const MetaStockReader* metastock_source_reader_ = nullptr;
};

}  // namespace pk
