// The day-quotes list: every object of the included groups with its last day and the
// change from the day before, and the day's ten largest rises and falls.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/metastock_reader.h"
#include "core/price_bar.h"
#include "core/price_files.h"

namespace pk {

// One line of the list.
struct DayListRow {
  std::string Name;         // the trimmed display name, blank-padded to 20
  float Change = 0;         // last close - previous close; 0 unless both are non-zero
  float PercentChange = 0;  // Change / previous close * 100; 0 under the same rule
  float Close = 0;          // of the last day
  float High = 0;
  float Low = 0;
  float Volume = 0;
  double LastDate = 0;  // day number of the last day
};

// Slots 1..10 (slot 0 unused) in order, and how many hold a line. Empty slots are zero.
struct TopTen {
  static constexpr std::int32_t kSlots = 10;
  std::array<DayListRow, kSlots + 1> Slots{};
  std::int32_t Count = 0;
};

// Puts `row` at `position` (1..10), `list.Count` already counting it: the slots from the
// count down to position + 1 take the slot above, so a former tenth line drops out.
void InsertIntoTopTen(const DayListRow& row, TopTen& list, std::int32_t position);
// A rise enters before the first slot whose change is strictly smaller; a line equal to
// the tenth of a full list stays out, and an earlier equal line stays ahead.
void InsertTopGainer(const DayListRow& row, TopTen& winners);
// The mirror for falls: before the first slot whose change is strictly greater.
void InsertTopLoser(const DayListRow& row, TopTen& losers);

struct StockList {
  std::vector<DayListRow> Lines;  // catalogue order
  TopTen Winners;
  TopTen Losers;
  double NewestDate = 0;  // the latest last day of the lines
  // The line's last day is older than the newest date (whole days compared).
  bool IsStale(const DayListRow& row) const;
};

// Delivers the last and the previous day of catalogue entry `index` (1-based); false when
// the entry does not have both (the entry is then left out).
using LastTwoDaysReader = std::function<bool(std::int32_t index, PriceBar& last, PriceBar& previous)>;

// Walks entries 1..InvestmentCount of `catalogue` once, in order, taking those whose
// group's flag in `include_flags` (0..GroupCount) is set; group 0 and a group number
// outside that range are never taken. Writes nothing shared.
StockList BuildStockList(const Catalogue& catalogue, const std::vector<bool>& include_flags,
                         const LastTwoDaysReader& read);

// The readers of the two storage modes. Own files: the last two records of the entry's
// price file, which must both exist. MetaStock: the last two days of entry i of
// `entries` ("folder,name", 1..N) in its own folder of `folders` (its group number); a
// security with one day comes with a zero previous day.
LastTwoDaysReader OwnFileLastTwoDays(const PriceStore& store, const Catalogue& catalogue);
LastTwoDaysReader MetaStockLastTwoDays(const MetaStockReader* reader, const Catalogue& catalogue,
                                       std::span<const std::string> entries,
                                       std::span<const fs::path> folders);

// The seven cell texts of a line: name, per cent, change, close, high, low (two decimals,
// grouped) and the volume as a plain float text. A value a damaged record makes reads as
// FormatFloatReadout and FormatFixedReadout show it: blank, or from 1e15 with an exponent.
std::array<std::string, 7> DayListCells(const DayListRow& row);

}  // namespace pk
