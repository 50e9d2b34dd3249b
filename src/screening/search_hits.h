// The screen's hit table: one row per object and uninterrupted run of its hits, the two
// scans that find hits in the latest bars, and the names handed to the group "Sökresultat".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/basic_conversions.h"
#include "core/price_bar.h"
#include "indicators/reversal_patterns.h"
#include "indicators/signal_builders.h"
#include "screening/search_criteria.h"

namespace pk {

inline constexpr std::size_t kHitRowNameLength = 20;
inline constexpr std::size_t kResultNameLength = 30;  // the names of "Sökresultat"
inline constexpr int kMaxSearchDays = 10;

struct SearchHitRow {
  std::string ObjectName;           // 20 characters, blank-padded
  double LatestDate = 0;            // day number of the row's latest hit; 0 in a fresh row
  float LatestClose = 0;            // close of that hit's bar
  Flag16 LatestIsBuy = kFlagFalse;  // -1 when that hit was a buy
  std::int32_t BuyTotal = 0;
  std::int32_t SellTotal = 0;
  std::array<std::int32_t, kCriterionCount> BuyCount{};  // by CounterIndex(Criterion)
  std::array<std::int32_t, kCriterionCount> SellCount{};

  bool operator==(const SearchHitRow&) const = default;
};

// Rows 1..RowCount (element 0 unused) and the two counts, held as floats as the result
// window receives them.
struct SearchHitTable {
  std::vector<SearchHitRow> Rows = std::vector<SearchHitRow>(1);
  float RowCount = 0;
  float HitCount = 0;
};

// Records one hit on `bar`. `hit_name` is compared exactly with the trimmed name of the
// last row; when they differ a row is added, named by the trimmed hit name cut to 20
// characters (the first row of the table by the hit name as it is). The last row then takes
// the bar's date, close and kind when its day is later than the row's latest day (an equal
// day changes nothing), and its counters grow.
void AddSearchHit(SearchHitTable& table, Criterion criterion, std::string_view hit_name, const PriceBar& bar,
                  bool is_buy);

// A hit found by a scan: the bar and its kind.
struct ScanHit {
  int bar = 0;
  bool is_buy = true;
};

// The bars a scan examines: the latest `days` bars of `count`, never bar 1 (first = count -
// days + 1 raised to 2, last = count), oldest first.
struct DaysWindow {
  int first = 2;
  int last = 0;
};
DaysWindow SearchWindow(int count, int days);

// Changes between the sell state (-1) and the buy state (+1) within the window; changes
// from or to 0 are no hits. Appends to `hits`, oldest first.
void ScanIndicatorSignals(const SignalArray& signal, int count, int days, bool buy_wanted, bool sell_wanted,
                          std::vector<ScanHit>& hits);
// The first bar of each run of pattern bars within the window, always as a buy.
void ScanPatternSignals(const PatternFlags& flags, int count, int days, std::vector<ScanHit>& hits);

// Names for "Sökresultat": element 0 empty, then each row's name padded to 30 characters,
// repeats kept.
std::vector<std::string> SearchResultNames(const SearchHitTable& table);

}  // namespace pk
