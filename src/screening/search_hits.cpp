// Adding hits to the hit table, the two scans and the result names.
#include "screening/search_hits.h"

#include <algorithm>
#include <cmath>

#include "core/text_codec.h"

namespace pk {

void AddSearchHit(SearchHitTable& table, Criterion criterion, std::string_view hit_name, const PriceBar& bar,
                  bool is_buy) {
  // HitCount grows on every call, RowCount only when a row opens.
  table.HitCount += 1;
  // Element 0 is unused, so a size of 1 means no real row yet.
  const bool first = table.Rows.size() <= 1;
  // Only the last row is compared, so an object whose hits come after another object's gets a
  // second row.
  if (first || hit_name != TrimBlanks(table.Rows.back().ObjectName)) {
    SearchHitRow row;
    row.ObjectName = FixedText(first ? hit_name : TrimBlanks(hit_name), kHitRowNameLength);
    table.Rows.push_back(std::move(row));
    table.RowCount += 1;
  }
  SearchHitRow& row = table.Rows.back();
  // Days compare floored, so a later hit on the same day keeps the first hit's close and kind; a
  // fresh row's LatestDate of 0 lets any positive day in.
  if (std::floor(bar.Date) > std::floor(row.LatestDate)) {
    row.LatestDate = bar.Date;
    row.LatestClose = bar.Close;
    row.LatestIsBuy = ToFlag(is_buy);
  }
  const std::size_t c = CounterIndex(criterion);
  if (is_buy) {
    ++row.BuyTotal;
    ++row.BuyCount[c];
  } else {
    ++row.SellTotal;
    ++row.SellCount[c];
  }
}

DaysWindow SearchWindow(int count, int days) {
  return {std::max(count - days + 1, 2), count};
}

void ScanIndicatorSignals(const SignalArray& signal, int count, int days, bool buy_wanted, bool sell_wanted,
                          std::vector<ScanHit>& hits) {
  // The cap at size - 1 keeps b within the array. Example: count 100, days 5 gives bars 96..100;
  // count 3, days 10 gives 2..3.
  const DaysWindow w = SearchWindow(std::min(count, static_cast<int>(signal.size()) - 1), days);
  for (int b = w.first; b <= w.last; ++b) {
    const std::int32_t before = signal[static_cast<std::size_t>(b - 1)];
    const std::int32_t now = signal[static_cast<std::size_t>(b)];
    // Only a direct change between -1 and +1 counts; buy to sell is a sell hit.
    if (before == kSignalBuy && now == kSignalSell && sell_wanted)
      hits.push_back({b, false});
    else if (before == kSignalSell && now == kSignalBuy && buy_wanted)
      hits.push_back({b, true});
  }
}

void ScanPatternSignals(const PatternFlags& flags, int count, int days, std::vector<ScanHit>& hits) {
  const DaysWindow w = SearchWindow(std::min(count, static_cast<int>(flags.size()) - 1), days);
  for (int b = w.first; b <= w.last; ++b) {
    // Reading bar b - 1 lets a run that starts on the window's first bar count, while a run
    // already going before it does not.
    if (flags[static_cast<std::size_t>(b - 1)] == kFlagFalse &&
        flags[static_cast<std::size_t>(b)] == kFlagTrue)
      hits.push_back({b, true});
  }
}

std::vector<std::string> SearchResultNames(const SearchHitTable& table) {
  // Element 0 stays empty to match the 1-based lists; an object with several rows appears once per
  // row.
  std::vector<std::string> names(1);
  names.reserve(table.Rows.size());
  for (std::size_t i = 1; i < table.Rows.size(); ++i)
    names.push_back(FixedText(table.Rows[i].ObjectName, kResultNameLength));
  return names;
}

}  // namespace pk
