// The result grid of a screen, as cells the window only has to show.
#include "screening/search_result_grid.h"

#include <map>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/translation.h"
#include "core/validators.h"

namespace pk {
namespace {

// Caption and width of each of the five cells a grid row has, in cell order.
constexpr SearchGridColumn kColumns[] = {
    {"Objekt", 2070}, {"Signal", 2000}, {"Antal", 950}, {"Senaste", 1000}, {"Kurs", 1000}};

// The grid's own order of the criteria, which is neither the dialog's nor the counters'.
struct GridCriterion {
  Criterion id;
  std::string_view text;
  bool translated = false;
};
// Only the entry marked translated goes through TranslateText; the others are shown as written.
constexpr GridCriterion kGridOrder[] = {
    {Criterion::MACD, "MACD"},
    {Criterion::MAV, "Medelvärde", true},
    {Criterion::MFI, "Money Flow"},
    {Criterion::MOM, "Momentum"},
    {Criterion::OSC, "Oscillator"},
    {Criterion::RSI, "RSI"},
    {Criterion::SAR, "Parabolic"},
    {Criterion::STO, "Stochastic"},
    {Criterion::EOM, "EOM"},
    {Criterion::ROC, "ROC"},
    {Criterion::TRIX, "TRIX"},
    {Criterion::KeyReversalDay, "Key Reversal Day"},
    {Criterion::ReversalDay, "Reversal Day"},
    {Criterion::TwoDayReversal, "Two Day Reversal"},
    {Criterion::OneDayReversal, "One Day Reversal"},
    {Criterion::PatternGap, "Pattern Gap"},
    {Criterion::ReversalGap, "Reversal Gap"},
};
static_assert(std::size(kGridOrder) == kCriterionCount);

// Truncates toward zero; the values passed here are whole counts.
std::string Whole(double value) {
  return std::to_string(static_cast<long long>(value));
}

SearchGridCell Coloured(std::string text, GridRgb colour) {
  SearchGridCell cell;
  cell.text = std::move(text);
  cell.fore = colour;
  return cell;
}

// The object row, bold on pale yellow throughout, then its buy and sell rows.
void AppendObjectBlock(std::vector<SearchGridRow>& rows, const SearchHitRow& hit,
                       const LanguageState& language) {
  SearchGridRow object;
  object[0].text = std::string(TrimBlanks(hit.ObjectName));
  object[1].text = TranslateText("Antal", language);
  // Total of buys and sells, in the buy colour only when buys outnumber sells: 3 buys and 3 sells
  // show "6" in the sell colour.
  object[2] = Coloured(Whole(static_cast<double>(hit.BuyTotal) + hit.SellTotal),
                       hit.BuyTotal > hit.SellTotal ? kBuyColor : kSellColor);
  // Coloured by the kind of the row's latest hit, which AddSearchHit keeps with its date.
  object[3] = Coloured(DateToIsoText(hit.LatestDate), hit.LatestIsBuy != kFlagFalse ? kBuyColor : kSellColor);
  object[4].text = FormatCurrencyReadout(hit.LatestClose);
  for (SearchGridCell& cell : object) {
    cell.bold = true;
    cell.back = kObjectRowColor;
  }
  rows.push_back(object);

  SearchGridRow buy;
  buy[1] = Coloured(TranslateText("Köpsignaler", language), kBuyColor);
  buy[2] = Coloured(Whole(hit.BuyTotal), kBuyColor);
  rows.push_back(buy);
  SearchGridRow sell;
  sell[1] = Coloured(TranslateText("Säljsignaler", language), kSellColor);
  sell[2] = Coloured(Whole(hit.SellTotal), kSellColor);
  rows.push_back(sell);
}

// The buy and sell count cells hold a single whole number, so reading them back with Val and
// adding is exact.
void AddToCount(SearchGridCell& cell, std::int32_t amount) {
  cell.text = Whole(Val(cell.text) + amount);
}

}  // namespace

std::span<const SearchGridColumn> SearchGridColumns() {
  return kColumns;
}

// The typed minimum capped at the number of ticked criteria: "5" with "3" ticked gives 3; text
// that does not parse counts as 0.
std::int32_t SearchMinimum(std::string_view minimum_text, std::string_view criteria_count_text) {
  const std::int32_t typed = ParseInteger32(minimum_text).value_or(0);
  const std::int32_t ticked = CLng(Val(criteria_count_text));
  return ticked < typed ? ticked : typed;
}

// Builds a comma list of counts. First n = 3 on an empty cell gives "03"; the next n = 2 meets a
// two-character cell, which Val turns into "3", giving "3,2"; a further n = 1 gives "3,2,1".
std::string AppendCountText(std::string_view cell, std::int32_t n) {
  if (cell.empty()) return "0" + std::to_string(n);
  if (cell.size() == 2) return Whole(Val(cell)) + "," + std::to_string(n);
  return std::string(cell) + "," + std::to_string(n);
}

SearchResultGrid BuildSearchResultGrid(const SearchHitTable& hits, std::string_view minimum_text,
                                       std::string_view criteria_count_text, const LanguageState& language) {
  SearchResultGrid grid;
  const std::int32_t minimum = SearchMinimum(minimum_text, criteria_count_text);
  // Trimmed object name -> its first criterion row; the buy and sell rows stand above it.
  std::map<std::string, std::size_t> first_criterion_row;
  for (std::size_t r = 1; r < hits.Rows.size(); ++r) {
    const SearchHitRow& hit = hits.Rows[r];
    // A minimum below 2 shows every row; otherwise a row needs at least that many buys or that
    // many sells.
    if (minimum >= 2 && hit.BuyTotal < minimum && hit.SellTotal < minimum) continue;
    const std::string name(TrimBlanks(hit.ObjectName));
    // Keyed by trimmed name so that the several rows AddSearchHit opens for one object's
    // interrupted runs join a single block.
    auto listed = first_criterion_row.find(name);
    const bool is_new = listed == first_criterion_row.end();
    if (is_new) {
      AppendObjectBlock(grid.rows, hit, language);
    } else {
      // The buy and sell rows stand two rows and one row above the object's first criterion row.
      AddToCount(grid.rows[listed->second - 2][2], hit.BuyTotal);
      AddToCount(grid.rows[listed->second - 1][2], hit.SellTotal);
    }
    // In the grid's order: for a new object each criterion with hits opens its own row, the first
    // of them entered in the map; for a known object every criterion joins that first row.
    for (const GridCriterion& c : kGridOrder) {
      const std::size_t k = CounterIndex(c.id);
      const std::int32_t n = hit.BuyCount[k] + hit.SellCount[k];
      if (n <= 0) continue;
      std::size_t target = 0;
      if (is_new) {
        grid.rows.emplace_back();
        target = grid.rows.size() - 1;
        // An object whose first row adds no criterion row never enters the map, so a later row of
        // it opens a block of its own.
        if (listed == first_criterion_row.end()) listed = first_criterion_row.emplace(name, target).first;
      } else {
        target = listed->second;
      }
      SearchGridCell& text = grid.rows[target][1];
      const std::string shown = c.translated ? TranslateText(c.text, language) : std::string(c.text);
      // Captions and counts join in the same order, e.g. "MACD,RSI" beside "3,2".
      text.text = text.text.empty() ? shown : text.text + "," + shown;
      text.italic = true;
      SearchGridCell& count = grid.rows[target][2];
      count.text = AppendCountText(count.text, n);
    }
    // An empty separator row follows each hit row that passes the minimum, new object or not.
    grid.rows.emplace_back();
  }
  // The two counts as whole-number text, FormatMoney with 0 decimals.
  grid.hitCountText = FormatMoney(hits.HitCount, 0);
  grid.rowCountText = FormatMoney(hits.RowCount, 0);
  return grid;
}

}  // namespace pk
