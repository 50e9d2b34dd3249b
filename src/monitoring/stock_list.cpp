// Building the day-quotes list and its two top-10 lists.
#include "monitoring/stock_list.h"

#include <cmath>

#include "core/basic_conversions.h"
#include "core/metastock_folders.h"
#include "core/metastock_prices.h"
#include "core/number_text.h"
#include "core/price_file_lib.h"
#include "core/text_codec.h"

namespace pk {

void InsertIntoTopTen(const DayListRow& row, TopTen& list, std::int32_t position) {
  if (position < 1 || position > TopTen::kSlots) return;
  // The caller has already counted the new line, so shifting starts at min(Count, 10). Example:
  // Count went from 2 to 3 and position is 2, so slot 3 takes slot 2 and the row lands in slot 2.
  // With a full list and position 4, slots 10..5 take slots 9..4 and the old tenth line is
  // overwritten.
  for (std::int32_t k = std::min(list.Count, TopTen::kSlots); k > position; --k)
    list.Slots[static_cast<size_t>(k)] = list.Slots[static_cast<size_t>(k - 1)];
  list.Slots[static_cast<size_t>(position)] = row;
}

namespace {

// Offers `row` to `list` before the first slot for which `ahead_of(row, slot)` holds.
template <class AheadOf>
void InsertRanked(const DayListRow& row, TopTen& list, AheadOf ahead_of) {
  // Empty slots hold zero changes, so a rise beats the first empty slot and is appended. Example:
  // winners 5, 3 and row 4 enters at slot 2, giving 5, 4, 3. An equal 3 passes slot 3 and enters
  // at slot 4. When no slot is beaten, nothing changes, not even Count.
  for (std::int32_t slot = 1; slot <= TopTen::kSlots; ++slot) {
    if (!ahead_of(row.PercentChange, list.Slots[static_cast<size_t>(slot)].PercentChange)) continue;
    // Count grows before the insert because InsertIntoTopTen shifts from the count. A full list
    // stays at 10.
    if (list.Count < TopTen::kSlots) ++list.Count;
    InsertIntoTopTen(row, list, slot);
    return;
  }
}

}  // namespace

void InsertTopGainer(const DayListRow& row, TopTen& winners) {
  // A zero or NaN change fails the test and enters neither list.
  if (row.PercentChange > 0) InsertRanked(row, winners, [](float a, float b) { return b < a; });
}

void InsertTopLoser(const DayListRow& row, TopTen& losers) {
  if (row.PercentChange < 0) InsertRanked(row, losers, [](float a, float b) { return b > a; });
}

bool StockList::IsStale(const DayListRow& row) const {
  // Only whole days are compared, so a later time on the same day does not make a line stale.
  return std::floor(NewestDate) > std::floor(row.LastDate);
}

StockList BuildStockList(const Catalogue& catalogue, const std::vector<bool>& include_flags,
                         const LastTwoDaysReader& read) {
  StockList list;
  // Index 0 of InvestmentArray is unused, so the array can hold at most size - 1 entries. Example:
  // InvestmentCount 50 with an array of 40 walks entries 1..39.
  const std::int32_t count = std::min<std::int32_t>(
      catalogue.InvestmentCount, static_cast<std::int32_t>(catalogue.InvestmentArray.size()) - 1);
  // An empty array gives a count of -1, which max turns into a reservation of 0.
  list.Lines.reserve(static_cast<size_t>(std::max(count, 0)));
  for (std::int32_t i = 1; i <= count; ++i) {
    const InvestInfo& entry = catalogue.InvestmentArray[static_cast<size_t>(i)];
    const std::int32_t g = entry.GroupNumber;
    // A group without a flag (include_flags shorter than GroupCount) counts as not included.
    if (g < 1 || g > catalogue.GroupCount || static_cast<size_t>(g) >= include_flags.size() ||
        !include_flags[static_cast<size_t>(g)])
      continue;
    PriceBar last, previous;
    // A rejected entry is in neither Lines nor either top list.
    if (!read(i, last, previous)) continue;
    DayListRow row;
    row.Name = FixedText(TrimBlanks(entry.DisplayName), kFixedNameLength);
    row.Close = last.Close;
    row.High = last.High;
    row.Low = last.Low;
    row.Volume = last.Volume;
    row.LastDate = last.Date;
    // Only a later whole day replaces NewestDate, so the first line of the newest day sets it.
    if (std::floor(row.LastDate) > std::floor(list.NewestDate)) list.NewestDate = row.LastDate;
    // With a zero close on either day, both changes stay 0. A MetaStock security with one day,
    // which has a zero previous close, therefore enters no top list.
    if (previous.Close != 0 && last.Close != 0) {
      row.Change = last.Close - previous.Close;
      // Example: previous 200, last 210 gives Change 10 and 10 / 200 * 100 = 5 per cent, worked in
      // double and then narrowed to float.
      row.PercentChange = static_cast<float>(static_cast<double>(row.Change) / previous.Close * 100);
    }
    // Both lists are offered the row before it is moved into Lines. Its sign lets at most one of
    // them take it.
    InsertTopGainer(row, list.Winners);
    InsertTopLoser(row, list.Losers);
    list.Lines.push_back(std::move(row));
  }
  return list;
}

LastTwoDaysReader OwnFileLastTwoDays(const PriceStore& store, const Catalogue& catalogue) {
  // The store is copied into the reader, but the catalogue is held by reference and must outlive
  // the reader.
  return [store, &catalogue](std::int32_t i, PriceBar& last, PriceBar& previous) {
    const auto path = PriceFilePath(store, catalogue.InvestmentArray[static_cast<size_t>(i)].FileCode);
    return path.ok() && PriceFileLib::ReadLastTwo(*store.Files, *path, last, previous) == 2;
  };
}

LastTwoDaysReader MetaStockLastTwoDays(const MetaStockReader* reader, const Catalogue& catalogue,
                                       std::span<const std::string> entries,
                                       std::span<const fs::path> folders) {
  return [reader, &catalogue, entries, folders](std::int32_t i, PriceBar& last, PriceBar& previous) {
    // A null reader, or an index past the entries, yields no days for that entry.
    if (reader == nullptr || static_cast<size_t>(i) >= entries.size()) return false;
    const std::int32_t g = catalogue.InvestmentArray[static_cast<size_t>(i)].GroupNumber;
    // Group g uses folders[g - 1]. A group number outside 1..folders.size() passes an empty folder
    // text.
    const std::string folder = g >= 1 && static_cast<size_t>(g) <= folders.size()
                                   ? folders[static_cast<size_t>(g - 1)].string()
                                   : "";
    PriceSeries series;
    std::int32_t count = 0;
    // Exactly two prices are required. The first is taken as the previous day and the second as
    // the last.
    if (!ReadLastPrices(reader, MetaStockKeyOfEntry(entries[static_cast<size_t>(i)], folder), series, count)
             .ok() ||
        count != 2 || series.size() < 2)
      return false;
    previous = series[0];
    last = series[1];
    return true;
  };
}

// The order of the cells matches the seven headings of the list window.
std::array<std::string, 7> DayListCells(const DayListRow& row) {
  return {row.Name,
          FormatSevenDigitMoneyReadout(row.PercentChange, 2),
          FormatSevenDigitMoneyReadout(row.Change, 2),
          FormatSevenDigitMoneyReadout(row.Close, 2),
          FormatSevenDigitMoneyReadout(row.High, 2),
          FormatSevenDigitMoneyReadout(row.Low, 2),
          FormatFloatReadout(row.Volume)};
}

}  // namespace pk
