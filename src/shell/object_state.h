// The shared tables behind the group and object selectors: the catalogue with the MetaStock
// entry list, the active object's prices, the chart lines in memory, the selector flags, and
// the two lists other subsystems hand to the group selector (screening hits, portfolio).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/price_bar.h"
#include "core/trend_line_table.h"

namespace pk {

// The object catalogue of the run and what belongs to the active object.
struct ObjectTableState {
  pk::Catalogue Catalogue;  // InvestmentArray, InvestmentCount, GroupNames, GroupCount
  // MetaStock mode: entry k (1..InvestmentCount) is the folder's full path, "," and the
  // security's name; entry 0 is empty. Index k is the catalogue and workspace index.
  std::vector<std::string> MetaStockEntries = {""};
  // ActivePrices / ActivePriceCount: the daily bars of the shown object, 1-based.
  PriceSeries ActivePrices = EmptyPriceSeries();
  // The catalogue index of the object shown in the active chart; 0 before the first load.
  std::int32_t CurrentObjectIndex = 0;
  // Entries 0..GroupCount (0 unused): the group is in the day-quotes list.
  std::vector<bool> GroupIncludeFlags = {false};

  std::int32_t ActivePriceCount() const { return BarCount(ActivePrices); }
};

// The drawing tools' shared state.
inline constexpr std::int32_t kToolModeNone = 5;
struct ChartToolState {
  TrendLineState TrendLines;  // TrendLineTable and TrendLineEndFlags
  std::int32_t ToolMode = kToolModeNone;
};

// The flags and remembered positions of the selector strip (16-bit in the documents).
struct SelectorFlags {
  bool SuppressObjectClick = false;     // the object selector's click loads nothing
  bool ComboBusy = false;               // a selector is dropped down or typed in
  bool NewChartObjectSelected = false;  // a new chart window waits for its object
  std::int32_t lst_Sel_Indx_grp = 0;    // group position of the last group change
  std::int32_t lst_Sel_Indx_obj = 0;    // object position after the last object load
  std::int32_t IdObject_Index = 0;      // object position the redraw uses while restoring
  std::int32_t LastComboKey = 0;        // one key code for all four selectors
  std::int32_t ComboIndexAtKeyDown = 0;
};

// The last screen's hits (written by the screen): names of 30 characters, 1..count.
inline constexpr std::size_t kSearchResultNameLength = 30;
struct ScreeningResults {
  std::vector<std::string> SearchResultNames = {""};
  std::int32_t SearchResultCount = 0;
};

// The open portfolio's object names (20 characters, sorted; 1..count) and its transaction
// count, as the portfolio code keeps them.
struct PortfolioLists {
  std::vector<FixedName> PortfolioObjects = {""};
  std::int32_t PortfolioObjectCount = 0;
  std::int32_t TransactionCount = 0;
};

}  // namespace pk
