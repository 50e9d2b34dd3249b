// The group and object selectors at work.
#include "shell/object_selection.h"

#include <algorithm>
#include <tuple>

#include "core/basic_conversions.h"
#include "core/metastock_folders.h"
#include "core/metastock_prices.h"
#include "core/text_codec.h"
#include "core/translation.h"
#include "indicators/parameter_stores.h"
#include "shell/auto_complete.h"

namespace pk {

namespace {

std::string Trimmed(std::string_view text) {
  return std::string(TrimBlanks(text));
}

// Whether the object list of catalogue group `group` (ListedCatalogueGroup) may hold
// `entry`: a catalogue group only its own entries; "Alla" and the lists of names any.
bool ListsEntry(std::int32_t group, const InvestInfo& entry) {
  return group <= 0 || entry.GroupNumber == group;
}

}  // namespace

ObjectSelection::ObjectSelection(ShellState& state, const ShellEnvironment& env, SelectorLists& selectors,
                                 ObjectSelectionServices services)
    : state_(state), env_(env), sel_(selectors), services_(std::move(services)) {}

Messenger ObjectSelection::Messages() const {
  return {&env_.Presenter, &state_.Language()};
}

bool ObjectSelection::HasChart() const {
  return services_.HasCurrentChart && services_.HasCurrentChart();
}

int ObjectSelection::GroupPosition() const {
  return sel_.Position(Selector::Group);
}

std::string ObjectSelection::GroupText() const {
  return sel_.ItemText(Selector::Group, GroupPosition());
}

PriceStore ObjectSelection::Prices() const {
  PriceStore store;
  store.Files = &env_.Files;
  store.DataFolder = state_.Startup.DataFolder;
  store.MetaStockMode = state_.Startup.MetaStockMode;
  const MetaStockReader* reader = state_.MetaStockReaderHandle.get();
  if (reader != metastock_source_reader_) {
    metastock_source_ = reader ? std::make_unique<MetaStockReaderSource>(*reader) : nullptr;
    metastock_source_reader_ = reader;
  }
  store.MetaStock = metastock_source_.get();
  return store;
}

// ---- selector clicks ----

// A chart redraw first puts the selectors where its window's positions say, and setting a
// position runs the click. When the selector already stands where the last click left it,
// that click has done its work: running it again inside the redraw would refill the list
// and redraw once more, without end.
bool ObjectSelection::RepeatedInRedraw(Selector selector, int& last_position) const {
  const int position = sel_.Position(selector);
  if (state_.Runtime.RedrawBusy && position == last_position) return true;
  last_position = position;
  return false;
}

void ObjectSelection::GroupClick() {
  if (RepeatedInRedraw(Selector::Group, last_group_click_)) return;
  state_.MainWindow.ComboBusy = false;
  const bool load = state_.MainWindow.newState;
  if (state_.Startup.MetaStockMode)
    load ? LoadGroupObjectsMetaStock() : FillObjectListMetaStock();
  else
    load ? LoadGroupObjects() : FillObjectList();
  state_.MainWindow.visitedID_Group_Click = true;
}

void ObjectSelection::ObjectClick() {
  if (state_.MainWindow.SuppressObjectClick) return;
  if (RepeatedInRedraw(Selector::Object, last_object_click_)) return;
  state_.MainWindow.ComboBusy = false;
  LoadSelectedObject();
}

void ObjectSelection::PortfolioObjectsChanged() {
  state_.Startup.MetaStockMode ? LoadGroupObjectsMetaStock() : LoadGroupObjects();
}

// ---- list sources ----

std::vector<std::string> ObjectSelection::PortfolioNames() const {
  const PortfolioState& p = state_.Portfolio;
  std::vector<std::string> names;
  for (std::int32_t i = 1;
       i <= p.PortfolioObjectCount && i < static_cast<std::int32_t>(p.PortfolioObjects.size()); ++i)
    names.push_back(Trimmed(p.PortfolioObjects[static_cast<size_t>(i)]));
  return names;
}

std::vector<std::string> ObjectSelection::SearchResultNames() const {
  const ScreeningResults& r = state_.Screening;
  std::vector<std::string> names;
  for (std::int32_t i = 1;
       i <= r.SearchResultCount && i < static_cast<std::int32_t>(r.SearchResultNames.size()); ++i)
    names.push_back(Trimmed(r.SearchResultNames[static_cast<size_t>(i)]));
  return names;
}

std::vector<std::string> ObjectSelection::CatalogueNames(int group_number) const {
  const Catalogue& c = state_.Objects.Objects;
  std::vector<std::string> names;
  for (std::int32_t k = 1; k <= c.InvestmentCount && k < static_cast<std::int32_t>(c.InvestmentArray.size());
       ++k) {
    const InvestInfo& info = c.InvestmentArray[static_cast<size_t>(k)];
    if (group_number == 0 || info.GroupNumber == group_number) names.push_back(Trimmed(info.DisplayName));
  }
  return names;
}

void ObjectSelection::ClearObjectList() {
  sel_.Clear(Selector::Object);
  last_object_click_ = -1;  // a position in the new list is a new choice
}

void ObjectSelection::FillList(const std::vector<std::string>& names) {
  for (const std::string& name : names) sel_.AddItem(Selector::Object, name);
}

int ObjectSelection::ShownObjectPosition() const {
  const std::int32_t k = state_.Objects.CurrentObjectIndex;
  const Catalogue& c = state_.Objects.Objects;
  if (!HasChart() || k < 1 || k > c.InvestmentCount ||
      k >= static_cast<std::int32_t>(c.InvestmentArray.size()))
    return -1;
  const std::string shown = Trimmed(c.InvestmentArray[static_cast<size_t>(k)].DisplayName);
  const int count = sel_.Count(Selector::Object);
  // "Alla" and the catalogue groups list every entry of theirs: the shown entry's own row,
  // not an earlier namesake's.
  int namesake = 0;
  const std::int32_t group = ListedCatalogueGroup();
  // A catalogue group lists no entry of another group, whatever its name.
  if (!ListsEntry(group, c.InvestmentArray[static_cast<size_t>(k)])) return -1;
  if (group >= 0)
    for (std::int32_t i = 1; i < k; ++i) {
      const InvestInfo& info = c.InvestmentArray[static_cast<size_t>(i)];
      if (ListsEntry(group, info)) namesake += Trimmed(info.DisplayName) == shown ? 1 : 0;
    }
  int first = -1;
  for (int i = 0; i < count; ++i) {
    if (Trimmed(sel_.ItemText(Selector::Object, i)) != shown) continue;
    if (first < 0) first = i;
    if (namesake-- == 0) return i;
  }
  return first;
}

// With a chart window current, bringing the chart in line selects the entry itself: the
// shown object when the list has it, else the first. Selecting the first entry before that
// would load the first object even when the shown one is listed, and load it twice.
void ObjectSelection::SelectFirstWithoutChart() {
  if (sel_.Count(Selector::Object) == 0 || state_.MainWindow.SuppressObjectClick || HasChart()) return;
  sel_.SetPosition(Selector::Object, FirstDrawablePosition());
}

void ObjectSelection::ReturnFromEmptySearchResults() {
  // The message answers a user's choice; the start putting the last run's group back (the
  // search results are empty at every start) goes back without it.
  if (!state_.MainWindow.RestoringLastItems)
    env_.Presenter.Show({TranslateText(kNoSearchResultsText, state_.Language()),
                         std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
  const int object_position = state_.MainWindow.lst_Sel_Indx_obj;
  // Going back to the search-result entry itself would ask again for ever: "Alla" instead.
  int group_position = state_.MainWindow.lst_Sel_Indx_grp;
  if (group_position == GroupEntry::kSearchResults) group_position = GroupEntry::kAll;
  sel_.SetPosition(Selector::Group, group_position);
  sel_.SetPosition(Selector::Object, object_position);
}

// ---- chart steps ----

void ObjectSelection::ReadActivePrices(std::int32_t object_index) {
  const Catalogue& c = state_.Objects.Objects;
  PriceSeries& prices = state_.Objects.ActivePrices;
  if (object_index < 1 || object_index >= static_cast<std::int32_t>(c.InvestmentArray.size())) {
    prices = EmptyPriceSeries();
    return;
  }
  const Status read = ReadPriceFile(Prices(), c.InvestmentArray[static_cast<size_t>(object_index)].FileCode,
                                    prices, Messages());
  if (!read.ok()) prices = EmptyPriceSeries();
}

void ObjectSelection::RedrawOrWarn() {
  if (state_.Objects.ActivePriceCount() < 2) {
    ShowInfoMessage(Messages(), kTwoDaysMessage);
    return;
  }
  if (services_.RedrawChart) services_.RedrawChart(state_.Objects.CurrentObjectIndex);
}

void ObjectSelection::RedrawOnTheSelectedObject() {
  if (services_.SetChartPositions)
    services_.SetChartPositions(GroupPosition(), sel_.Position(Selector::Object));
  state_.Redraw.RecalcNeeded = true;
  RedrawOrWarn();
}

void ObjectSelection::ReleaseActivePlane() {
  TrendLineTable& table = state_.Runtime.TrendLines.Table;
  const ChartSettingsState& charts = state_.Chart;
  // Every chart window keeps a plane, not only those up to the active one.
  table.EnsurePlanes(std::max(charts.ActiveChartIndex, charts.LastChartIndex));
  // A failed write has shown its box; the record in memory keeps the lines for the next.
  (void)LeaveObjectLines(table, charts.ActiveChartIndex, state_.Workspace, env_.Files,
                         state_.Startup.ProgramFolder, Messages());
  if (services_.HideTrendLineControls) services_.HideTrendLineControls();
}

std::int32_t ObjectSelection::WorkspaceIndex(std::int32_t object_index) const {
  return WorkspaceIndexOf(state_.Workspace, state_.Objects.Objects, object_index);
}

void ObjectSelection::CopyStoredLines() {
  TrendLineTable& table = state_.Runtime.TrendLines.Table;
  const std::int32_t chart = state_.Chart.ActiveChartIndex;
  const std::int32_t shown = WorkspaceIndex(state_.Objects.CurrentObjectIndex);
  if (table.LoadedObject(chart) != shown)
    (void)LeaveObjectLines(table, chart, state_.Workspace, env_.Files, state_.Startup.ProgramFolder,
                           Messages());
  LoadStoredTrendLines(table, chart, state_.Workspace, shown);
}

void ObjectSelection::StoreShownTrendLines() {
  const TrendLineTable& table = state_.Runtime.TrendLines.Table;
  const std::int32_t chart = state_.Chart.ActiveChartIndex;
  const std::int32_t shown = WorkspaceIndex(state_.Objects.CurrentObjectIndex);
  if (shown < 1 || !table.HasPlane(chart) || table.LoadedObject(chart) != shown) return;
  // Writes only when a line differs from the stored record. A failed write has shown its
  // box, and the record in memory keeps the lines for the next write: the switch goes on.
  (void)StoreTrendLines(table, chart, shown, state_.Workspace, env_.Files, state_.Startup.ProgramFolder,
                        Messages());
}

// ---- own files ----

void ObjectSelection::FillObjectList() {
  const int entry = GroupPosition();
  ClearObjectList();
  if (entry == GroupEntry::kAll)
    FillList(CatalogueNames(0));
  else if (entry == GroupEntry::kPortfolio)
    FillList(PortfolioNames());
  else if (entry == GroupEntry::kSearchResults)
    FillList(SearchResultNames());
  else if (entry >= GroupEntry::kFirstCatalogueGroup)
    FillList(CatalogueNames(GroupIndexFromName(state_.Objects.Objects, GroupText())));
  const int count = sel_.Count(Selector::Object);
  if ((entry == GroupEntry::kAll || entry == GroupEntry::kSearchResults) && count > 0 &&
      !state_.MainWindow.SuppressObjectClick)
    sel_.SetPosition(Selector::Object, 0);
  if (count > 0 && state_.Objects.CurrentObjectIndex == 0) state_.Objects.CurrentObjectIndex = 1;
}

void ObjectSelection::LoadGroupObjects() {
  MainWindowFlags& flags = state_.MainWindow;
  ObjectState& objects = state_.Objects;
  StoreShownTrendLines();
  try {
    group_done_ = false;
    ClearObjectList();
    const int entry = GroupPosition();
    if (entry == GroupEntry::kAll) {
      flags.lst_Sel_Indx_grp = GroupEntry::kAll;
      FillList(CatalogueNames(0));
      SelectFirstWithoutChart();
      group_done_ = true;
    } else if (entry == GroupEntry::kPortfolio) {
      flags.lst_Sel_Indx_grp = GroupEntry::kPortfolio;
      FillList(PortfolioNames());
      SelectFirstWithoutChart();
    } else if (entry == GroupEntry::kSearchResults) {
      if (state_.Screening.SearchResultCount > 0) {
        flags.lst_Sel_Indx_grp = GroupEntry::kSearchResults;
        FillList(SearchResultNames());
        SelectFirstWithoutChart();
      } else {
        ReturnFromEmptySearchResults();
      }
    }
    if (!group_done_) {
      if (entry >= GroupEntry::kFirstCatalogueGroup) {
        flags.lst_Sel_Indx_grp = entry;
        FillList(CatalogueNames(GroupIndexFromName(objects.Objects, GroupText())));
      }
      group_done_ = true;
    }
    const int count = sel_.Count(Selector::Object);
    if (count > 0 && objects.CurrentObjectIndex == 0) objects.CurrentObjectIndex = 1;
    if (flags.SuppressObjectClick) return;

    // Bring the chart in line.
    const int shown = ShownObjectPosition();
    if (shown >= 0) {
      // The chart keeps its object but not its group: tell the window, or its tick would
      // put the old group back (an empty group may have stopped the live chart).
      if (services_.SetChartPositions) services_.SetChartPositions(GroupPosition(), shown);
      ReadActivePrices(objects.CurrentObjectIndex);
      if (state_.Redraw.ChartsLive) {
        state_.Redraw.RecalcNeeded = true;
        RedrawOrWarn();
      }
      sel_.SetPosition(Selector::Object, shown);
    } else if (count == 0) {
      // The chart keeps its object and the group that holds it: the user only looks at an
      // empty group, and a refused choice or the exit finds the chart's object there.
      state_.Redraw.ChartsLive = false;
    } else {
      // The list's first row that can be drawn, as choosing it would load it (a namesake
      // in another group may come first in the catalogue). With none, the first row is
      // refused with the box and the chart stays as it was.
      const int position = FirstDrawablePosition();
      const std::int32_t first = OwnFileIndexAt(position);
      if (first < 1) {
        // A name the catalogue lacks: nothing is loaded, the chart stays as it is.
        sel_.SetPosition(Selector::Object, position);
      } else {
        const std::optional<ShownObject> shown = ShownBeforeChoice();
        objects.CurrentObjectIndex = first;
        ReadActivePrices(first);
        sel_.SetPosition(Selector::Object, position);
        ReleaseActivePlane();
        CopyStoredLines();  // before the redraw, so the new object's lines are drawn
        if (HasChart() && state_.Redraw.ChartsLive) {
          if (shown && objects.ActivePriceCount() < 2) {
            RefuseChoice(*shown);
          } else {
            RedrawOnTheSelectedObject();
          }
        }
      }
    }
  } catch (...) {
    // A failure while filling or loading goes on with the closing steps.
  }
  if (services_.UpdateObjectCommandStates) services_.UpdateObjectCommandStates();
  if (objects.CurrentObjectIndex > 0) CopyStoredLines();
}

// ---- MetaStock ----

void ObjectSelection::ShowMetaStockFailure(const Status& status) {
  last_failure_ = std::to_string(static_cast<int>(status.code())) + "\n" + status.message();
  if (status.message().empty()) return;
  env_.Presenter.Show({last_failure_, std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
}

bool ObjectSelection::RebuildMetaStockCatalogue() {
  const MetaStockReader* reader = state_.MetaStockReaderHandle.get();
  if (reader == nullptr) {
    ShowMetaStockFailure(Status(ErrorCode::NotFound, "MetaStock"));
    return false;
  }
  auto listed = ListMetaStockEntries(*reader, state_.Startup.MetaStockFolders);
  if (!listed.ok()) {
    ShowMetaStockFailure(listed.status());
    return false;
  }
  // The securities are numbered 1..N folder by folder, as at start-up, so every index keeps
  // naming the same security and its workspace record.
  for (const MetaStockEntry& e : *listed) sel_.AddItem(Selector::Object, e.name);
  SetMetaStockCatalogue(state_.Objects, *listed);
  sel_.SetToolTip(Selector::Object,
                  std::to_string(sel_.Count(Selector::Object)) + std::string(kItemsFoundSuffix));
  return true;
}

bool ObjectSelection::FillFromMetaStockFolder(const std::string& folder) {
  const MetaStockReader* reader = state_.MetaStockReaderHandle.get();
  if (reader == nullptr) {
    ShowMetaStockFailure(Status(ErrorCode::NotFound, "MetaStock"));
    return false;
  }
  auto names = reader->ReadStockItem(folder);
  if (!names.ok()) {
    ShowMetaStockFailure(names.status());
    return false;
  }
  FillList(*names);
  sel_.SetToolTip(Selector::Object,
                  std::to_string(sel_.Count(Selector::Object)) + std::string(kItemsFoundSuffix));
  return true;
}

std::int32_t ObjectSelection::MetaStockIndex(const std::string& folder, const std::string& name) const {
  const std::vector<std::string>& entries = state_.Objects.MetaStockEntries;
  const std::string wanted = MetaStockEntryText(folder, name);
  for (size_t k = 1; k < entries.size(); ++k)
    if (entries[k] == wanted) return static_cast<std::int32_t>(k);
  return -1;
}

void ObjectSelection::FillObjectListMetaStock() {
  if (state_.MainWindow.SuppressObjectClick) return;
  StoreShownTrendLines();
  ClearObjectList();
  const int entry = GroupPosition();
  // After a failure the closing steps still run; a filled folder entry stops here.
  if (entry == GroupEntry::kAll) {
    RebuildMetaStockCatalogue();
  } else if (entry == GroupEntry::kPortfolio) {
    FillList(PortfolioNames());
  } else if (entry == GroupEntry::kSearchResults) {
    FillList(SearchResultNames());
  } else if (entry >= GroupEntry::kFirstCatalogueGroup) {
    if (FillFromMetaStockFolder(state_.Startup.DataFolder + GroupText())) return;
  }
  if (state_.Objects.CurrentObjectIndex > 0) CopyStoredLines();
  if (HasChart() && sel_.Count(Selector::Object) == 0) state_.Redraw.ChartsLive = false;
  if (services_.UpdateObjectCommandStates) services_.UpdateObjectCommandStates();
}

void ObjectSelection::LoadGroupObjectsMetaStock() {
  MainWindowFlags& flags = state_.MainWindow;
  ObjectState& objects = state_.Objects;
  const auto update_states = [this] {
    if (services_.UpdateObjectCommandStates) services_.UpdateObjectCommandStates();
  };
  StoreShownTrendLines();
  const int entry = GroupPosition();
  if (entry >= 0 && entry < GroupEntry::kFirstCatalogueGroup) {
    ClearObjectList();
    if (entry == GroupEntry::kAll) {
      if (RebuildMetaStockCatalogue()) {
        flags.lst_Sel_Indx_grp = GroupEntry::kAll;
        if (sel_.Count(Selector::Object) > 0) sel_.SetPosition(Selector::Object, FirstDrawablePosition());
      }
    } else if (entry == GroupEntry::kPortfolio) {
      flags.lst_Sel_Indx_grp = GroupEntry::kPortfolio;
      if (state_.Portfolio.PortfolioObjectCount > 0) {
        FillList(PortfolioNames());
        sel_.SetPosition(Selector::Object, FirstDrawablePosition());
      }
    } else if (state_.Screening.SearchResultCount > 0) {
      flags.lst_Sel_Indx_grp = GroupEntry::kSearchResults;
      FillList(SearchResultNames());
      sel_.SetPosition(Selector::Object, FirstDrawablePosition());
    } else {
      ReturnFromEmptySearchResults();
    }
    update_states();
    return;
  }
  if (entry < 0) return;

  ClearObjectList();
  const std::string folder = state_.Startup.DataFolder + GroupText();
  if (!FillFromMetaStockFolder(folder)) {
    update_states();
    return;
  }
  flags.lst_Sel_Indx_grp = entry;
  const int count = sel_.Count(Selector::Object);
  if (count > 0 && objects.CurrentObjectIndex == 0) objects.CurrentObjectIndex = 1;
  if (flags.SuppressObjectClick) return;
  if (count == 0) {
    // The chart keeps its object and the group that holds it (see the own-file fill).
    if (HasChart()) state_.Redraw.ChartsLive = false;
  } else {
    // The first object that can be drawn; with none, the first, which a live chart refuses.
    const int position = FirstDrawablePosition();
    const std::int32_t first = MetaStockIndex(folder, sel_.ItemText(Selector::Object, position));
    if (first < 1) {
      sel_.SetPosition(Selector::Object, position);  // not in the catalogue: nothing is loaded
    } else {
      // The plane is made anew before the object's load, which reads the prices, copies
      // the lines in and redraws, or refuses the object and goes back to the chart's. The
      // shown object stays current until then, so that a refusal finds it.
      ReleaseActivePlane();
      const int loads = object_loads_;
      sel_.SetPosition(Selector::Object, position);
      if (object_loads_ == loads) {
        objects.CurrentObjectIndex = first;
        if (HasChart() && state_.Redraw.ChartsLive) {
          RedrawOnTheSelectedObject();
        }
      }
    }
  }
  if (flags.SuppressObjectClick) return;
  if (objects.CurrentObjectIndex > 0) CopyStoredLines();
  update_states();
}

// ---- LoadSelectedObject ----

void ObjectSelection::LoadSelectedObject() {
  if (state_.MainWindow.SuppressObjectClick) return;
  try {
    const int position = sel_.Position(Selector::Object);
    if (state_.Startup.MetaStockMode)
      LoadSelectedMetaStock(position);
    else
      LoadSelectedOwnFile(position);
  } catch (...) {
    // Any failure ends the load silently; what was done stays.
  }
}

std::int32_t ObjectSelection::ListedCatalogueGroup() const {
  const int entry = GroupPosition();
  if (entry == GroupEntry::kAll) return 0;
  if (entry < GroupEntry::kFirstCatalogueGroup) return -1;
  return GroupIndexFromName(state_.Objects.Objects, GroupText());
}

int ObjectSelection::NamesakesBefore(int position) const {
  if (ListedCatalogueGroup() < 0 || position < 0 || position >= sel_.Count(Selector::Object)) return 0;
  const std::string text = Trimmed(sel_.ItemText(Selector::Object, position));
  int before = 0;
  for (int i = 0; i < position; ++i) before += Trimmed(sel_.ItemText(Selector::Object, i)) == text ? 1 : 0;
  return before;
}

std::int32_t ObjectSelection::OwnFileIndexAt(int position) const {
  const Catalogue& c = state_.Objects.Objects;
  const std::string text = Trimmed(sel_.ItemText(Selector::Object, position));
  const std::int32_t group = ListedCatalogueGroup();
  int namesake = NamesakesBefore(position);
  for (std::int32_t k = 1; k <= c.InvestmentCount && k < static_cast<std::int32_t>(c.InvestmentArray.size());
       ++k) {
    const InvestInfo& info = c.InvestmentArray[static_cast<size_t>(k)];
    if (ListsEntry(group, info) && Trimmed(info.DisplayName) == text && namesake-- == 0) return k;
  }
  return -1;
}

void ObjectSelection::LoadSelectedOwnFile(int position) {
  ObjectState& objects = state_.Objects;
  const std::int32_t index = OwnFileIndexAt(position);
  if (index == objects.CurrentObjectIndex && !state_.MainWindow.NewChartObjectSelected) {
    FinishSelection();
    return;
  }
  if (index < 1) {
    // A name the catalogue lacks loads nothing: the chart and the shown object stay.
    FinishSelection();
    return;
  }
  const std::optional<ShownObject> shown = ShownBeforeChoice();
  if (state_.Redraw.ChartsLive && services_.SetChartPositions)
    services_.SetChartPositions(GroupPosition(), position);
  StoreShownTrendLines();
  objects.CurrentObjectIndex = index;
  LoadSelectedCommon(position, shown);
}

ObjectSelection::ListedObject ObjectSelection::MetaStockObjectAt(int position,
                                                                 const std::string& name) const {
  const ObjectState& objects = state_.Objects;
  const int group = GroupPosition();
  std::int32_t index = -1;
  std::string folder;
  if (group >= GroupEntry::kFirstCatalogueGroup) {
    folder = state_.Startup.DataFolder + GroupText();
    index = MetaStockIndex(folder, name);
  } else {
    // "Alla" lists every entry in order, so its position says which of two namesakes was
    // chosen; the portfolio and the search results list names only.
    MetaStockEntryMatch match = FindMetaStockEntry(objects.MetaStockEntries, state_.Startup.MetaStockFolders,
                                                   name, &objects.Objects, NamesakesBefore(position));
    index = match.index;
    folder = std::move(match.folder);
  }
  if (index < 1) return {};
  return {index, MetaStockKey(folder, Trimmed(name))};
}

bool ObjectSelection::HasTwoDaysAt(int position) const {
  if (position < 0 || position >= sel_.Count(Selector::Object)) return false;
  ListedObject listed;
  if (state_.Startup.MetaStockMode) {
    listed = MetaStockObjectAt(position, sel_.ItemText(Selector::Object, position));
  } else if (const std::int32_t index = OwnFileIndexAt(position); index >= 1) {
    listed = {index, state_.Objects.Objects.InvestmentArray[static_cast<size_t>(index)].FileCode};
  }
  if (listed.index < 1) return false;
  PriceSeries prices;
  return ReadPriceFile(Prices(), listed.price_key, prices, Messenger{}).ok() && BarCount(prices) >= 2;
}

void ObjectSelection::LoadSelectedMetaStock(int position) {
  ObjectState& objects = state_.Objects;
  const ListedObject listed = MetaStockObjectAt(position, sel_.Text(Selector::Object));
  if (listed.index < 1) {
    FinishSelection();
    return;
  }
  const std::optional<ShownObject> shown = ShownBeforeChoice();
  StoreShownTrendLines();
  objects.CurrentObjectIndex = listed.index;
  ReleaseActivePlane();
  const Status read = ReadPriceFile(Prices(), listed.price_key, objects.ActivePrices, Messages());
  if (!read.ok()) {
    // As with own price files: the path message and an empty series, never the old prices.
    ShowErrorMessage(Messages(), kBadPathMessage);
    objects.ActivePrices = EmptyPriceSeries();
  }
  if (state_.Redraw.ChartsLive && services_.SetChartGroupPosition)
    services_.SetChartGroupPosition(GroupPosition());
  LoadSelectedCommon(position, shown);
}

std::optional<ObjectSelection::ShownObject> ObjectSelection::ShownBeforeChoice() const {
  if (!HasChart() || !state_.Redraw.ChartsLive || !services_.ChartPositions) return std::nullopt;
  const ObjectState& objects = state_.Objects;
  // A chart that shows nothing readable has nothing to go back to.
  if (objects.CurrentObjectIndex < 1 || objects.ActivePriceCount() < 2) return std::nullopt;
  const auto [group, object] = services_.ChartPositions();
  return ShownObject{objects.CurrentObjectIndex, objects.ActivePrices, group, object};
}

void ObjectSelection::RefuseChoice(const ShownObject& shown) {
  ObjectState& objects = state_.Objects;
  objects.CurrentObjectIndex = shown.index;
  objects.ActivePrices = shown.prices;
  if (!state_.Parameters.UseGeneralParameters) {
    LoadObjectParameters(state_.Parameters, state_.Workspace, WorkspaceIndex(shown.index), Messages());
    if (services_.RefreshParameterDialog) services_.RefreshParameterDialog();
  }
  CopyStoredLines();
  // The selectors go back without loading anything; a group click refills the list.
  MainWindowFlags& flags = state_.MainWindow;
  const bool suppressed = flags.SuppressObjectClick;
  flags.SuppressObjectClick = true;
  if (shown.group_position >= 0 && sel_.Position(Selector::Group) != shown.group_position)
    sel_.SetPosition(Selector::Group, shown.group_position);
  if (shown.object_position >= 0) sel_.SetPosition(Selector::Object, shown.object_position);
  flags.SuppressObjectClick = suppressed;
  last_object_click_ = sel_.Position(Selector::Object);
  if (services_.SetChartPositions) services_.SetChartPositions(shown.group_position, shown.object_position);
  // The chart is drawn again as it was, with the shown object's lines and labels, before the
  // message tells why: the box stands over the chart the user keeps.
  state_.Redraw.RecalcNeeded = true;
  if (services_.RedrawChart) services_.RedrawChart(shown.index);
  ShowInfoMessage(Messages(), kTwoDaysMessage);
}

void ObjectSelection::LoadSelectedCommon(int position, const std::optional<ShownObject>& shown) {
  ObjectState& objects = state_.Objects;
  ChartSettingsState& charts = state_.Chart;
  ReleaseActivePlane();
  if (!state_.Parameters.UseGeneralParameters) {
    LoadObjectParameters(state_.Parameters, state_.Workspace, WorkspaceIndex(objects.CurrentObjectIndex),
                         Messages());
    if (services_.RefreshParameterDialog) services_.RefreshParameterDialog();
  }
  if (!state_.Startup.MetaStockMode) ReadActivePrices(objects.CurrentObjectIndex);
  CopyStoredLines();
  if (const std::int32_t set = ReleaseLabelSet(charts, charts.ActiveChartIndex);
      set != 0 && services_.HideStockLabels)
    services_.HideStockLabels(set);
  state_.Redraw.RecalcNeeded = true;
  ++object_loads_;
  if (state_.Redraw.ChartsLive) {
    if (shown && objects.ActivePriceCount() < 2) {
      RefuseChoice(*shown);
    } else {
      if (services_.SetChartPositions) services_.SetChartPositions(GroupPosition(), position);
      RedrawOrWarn();
    }
  }
  FinishSelection();
}

void ObjectSelection::FinishSelection() {
  state_.MainWindow.lst_Sel_Indx_obj = sel_.Position(Selector::Object);
  if (services_.UpdateObjectCommandStates) services_.UpdateObjectCommandStates();
}

// ---- next and previous ----

void ObjectSelection::ShowWholeEntry(Selector selector, int position) {
  const std::string entry = sel_.ItemText(selector, position);
  if (sel_.Position(selector) == position && sel_.Text(selector) == entry) return;
  sel_.ShowEntry(selector, position);
  sel_.SetEdit(selector, {entry, CharacterCount(entry), 0});
}

void ObjectSelection::ShowObjectInForce() {
  MainWindowFlags& flags = state_.MainWindow;
  int group = flags.lst_Sel_Indx_grp;
  int object = flags.lst_Sel_Indx_obj;
  if (HasChart() && services_.ChartPositions) std::tie(group, object) = services_.ChartPositions();
  if (group < 0 || group >= sel_.Count(Selector::Group)) return;
  // Another group's list (one the user chose, also one that lists nothing) is filled again
  // with the shown object's group, loading nothing.
  if (sel_.Position(Selector::Group) != group || object >= sel_.Count(Selector::Object)) {
    const bool suppressed = flags.SuppressObjectClick;
    flags.SuppressObjectClick = true;
    sel_.SetPosition(Selector::Group, group);
    flags.SuppressObjectClick = suppressed;
  }
  ShowWholeEntry(Selector::Group, group);
  if (object < 0 || object >= sel_.Count(Selector::Object)) return;
  ShowWholeEntry(Selector::Object, object);
  last_object_click_ = object;
  flags.lst_Sel_Indx_obj = object;
}

void ObjectSelection::NextObject() {
  StepObject(1);
}

void ObjectSelection::PreviousObject() {
  StepObject(-1);
}

void ObjectSelection::StepObject(int step) {
  // The step goes on from the object the chart shows, whatever the fields hold.
  ShowObjectInForce();
  const int count = sel_.Count(Selector::Object);
  if (count == 0) return;
  const int from = sel_.Position(Selector::Object);
  int position = from;
  bool passed_over = false;
  for (int n = 0; n < count; ++n) {
    if (step > 0)
      position = position >= 0 && position < count - 1 ? position + 1 : 0;
    else
      position = position > 0 ? position - 1 : count - 1;
    if (position == from) break;
    // An object that cannot be drawn is passed over: the chart goes on to one it can show.
    if (HasTwoDaysAt(position)) {
      sel_.SetPosition(Selector::Object, position);
      return;
    }
    passed_over = true;
  }
  // Nothing else in the group can be drawn: the chart stays, and the box says why.
  if (passed_over) ShowInfoMessage(Messages(), kTwoDaysMessage);
}

int ObjectSelection::FirstDrawablePosition() const {
  const int count = sel_.Count(Selector::Object);
  for (int position = 0; position < count; ++position)
    if (HasTwoDaysAt(position)) return position;
  return count > 0 ? 0 : -1;
}

}  // namespace pk
