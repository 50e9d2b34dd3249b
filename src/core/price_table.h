// The yearly price table: the index of the calendar years of a price series and the texts
// of one year's table, newest day first, with the change from the day before.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/messages.h"
#include "core/price_bar.h"

namespace pk {

// One calendar year of a series: the indexes of its first and last bar.
struct YearIndexEntry {
  std::int32_t FirstIndex = 0;
  std::int32_t LastIndex = 0;
  std::int32_t Year = 0;
  bool operator==(const YearIndexEntry&) const = default;
};

// What the price table keeps between its steps. PriceTableYear is reset at every opening.
struct PriceTableState {
  std::int32_t PriceTableYear = 0;
  // Entries 1..YearCount in ascending order, one per year with bars; element 0 is unused.
  std::vector<YearIndexEntry> YearIndex = std::vector<YearIndexEntry>(1);
  std::int32_t YearCount = 0;
};

inline constexpr int kPriceTableColumns = 7;
using PriceTableRow = std::array<std::string, kPriceTableColumns>;

// The texts of the window for one year.
struct PriceTableView {
  std::string YearText;             // Text1: the year in the Str form (" 2011")
  std::string YearChange;           // Text2: " 12.3 %", or "--"
  PriceTableRow Header;             // translated; all empty when the table is emptied
  std::vector<PriceTableRow> Rows;  // row 0 is the year's last bar
};

// The calendar year of a day number.
std::int32_t YearOfDay(double day_number);

// Rebuilds the year index from `prices` (1-based, oldest first).
void BuildYearIndex(PriceTableState& state, const PriceSeries& prices);

// The header row in the language in force.
PriceTableRow PriceTableHeader(const LanguageState& language);

// The row of bar k (1 <= k <= count): date, high, low, close, change and relative change
// against bar k - 1 (0 for bar 1 or when that close is 0), volume. A value a damaged
// record makes reads as FormatFixedReadout shows it (blank, or with an exponent).
PriceTableRow PriceTableRowText(const PriceSeries& prices, std::int32_t k);

// The year's change from its first to its last close in tenths of a percent, cut toward
// zero, in the Str form followed by " %"; "--" when either close is 0 or not finite. A
// change from 1e15 % (a damaged close) has FormatPercentReadout's exponent.
std::string YearChangeText(float first_close, float last_close);

// Shows the year PriceTableYear + step. Returns the texts to show, or nullopt when the
// window keeps what it shows (a step beyond the data, after its message). With no bars the
// message "no prices for the active object" comes with an emptied table.
std::optional<PriceTableView> FillPriceTable(PriceTableState& state, const PriceSeries& prices,
                                             std::int32_t step, const Messenger& m);

// The opening: the last bar's year, a fresh year index, then FillPriceTable(0).
std::optional<PriceTableView> LoadPriceTable(PriceTableState& state, const PriceSeries& prices,
                                             const Messenger& m);

}  // namespace pk
