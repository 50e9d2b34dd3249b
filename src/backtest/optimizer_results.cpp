// Cell texts, sorting and the take-over of the optimiser's result rows.
#include "backtest/optimizer_results.h"

#include <algorithm>
#include <cmath>

#include "core/basic_conversions.h"
#include "core/number_text.h"
#include "core/translation.h"

namespace pk {
namespace {

// True only for a known method that writes its step in place of P1, so an unknown name formats P1
// as a whole number.
bool IsParabolic(std::string_view method) {
  const OptimizeMethod* m = FindOptimizeMethod(method);
  return m != nullptr && m->StepIsFirst;
}

// The number a cell shows: the grouping blanks dropped, either decimal mark.
double CellNumber(std::string_view text) {
  // Dropping the grouping blanks lets a shown text such as "1 234,5" parse; a text that still
  // fails to parse counts as 0.
  std::string plain;
  for (char c : text)
    if (c != ' ') plain += c;
  return ParseNumber(plain).value_or(0.0);
}

// Columns 0..6 sort by the stored integers, with column 0 as creation order; 7 and 8 re-read the
// one-decimal text the cell shows, so rows that show the same percentage tie.
double SortKey(std::string_view method, const std::vector<OptimizeResultRow>& rows, int row, int column) {
  const OptimizeResultRow& r = rows[static_cast<std::size_t>(row)];
  switch (column) {
    case 0:
      return row + 1;
    case 1:
      return r.P1;
    case 2:
      return r.P2;
    case 3:
      return r.P3;
    case 4:
      return r.Trades;
    case 5:
      return r.Wins;
    case 6:
      return r.Losses;
    default:
      return CellNumber(OptimizeCellText(method, rows, row, column));
  }
}

// The parameters, the running number and losses sort smallest first; trades, wins, largest trade
// and result sort largest first.
bool Ascending(int column) {
  return column <= 3 || column == 6;
}

}  // namespace

std::string OptimizeCellText(std::string_view method, const std::vector<OptimizeResultRow>& rows, int row,
                             int column) {
  const OptimizeResultRow& r = rows[static_cast<std::size_t>(row)];
  switch (column) {
    case 0:
      return " " + std::to_string(row + 1);
    case 1:
      return IsParabolic(method) ? FormatShortestFloat(static_cast<float>(r.P1 / 100.0))
                                 : std::to_string(r.P1);
    case 2:
      return std::to_string(r.P2);
    case 3:
      return std::to_string(r.P3);
    case 4:
      return std::to_string(r.Trades);
    case 5:
      return std::to_string(r.Wins);
    case 6:
      return std::to_string(r.Losses);
    case 7:
      return FormatMoney(static_cast<double>(r.Largest) * 100.0, 1);
    case 8:
      return FormatMoney(static_cast<double>(r.Result) * 100.0, 1);
    default:
      return {};
  }
}

void SortOptimizeRows(std::string_view method, const std::vector<OptimizeResultRow>& rows,
                      std::vector<int>& order, int column) {
  // A column outside 0..8 leaves the order as it was.
  if (column < 0 || column >= kOptimizeColumns) return;
  // Each key is worked out once per row, not once per comparison; `keys` is indexed by row number,
  // so every entry of `order` must be a valid row index.
  std::vector<double> keys(rows.size());
  for (int row : order) keys[static_cast<std::size_t>(row)] = SortKey(method, rows, row, column);
  const auto key = [&keys](int row) { return keys[static_cast<std::size_t>(row)]; };
  if (Ascending(column))
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  else
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) > key(b); });
}

std::vector<int> InitialOptimizeOrder(std::string_view method, const std::vector<OptimizeResultRow>& rows) {
  std::vector<int> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Descending by result puts the best first; equal results stay in creation order.
  SortOptimizeRows(method, rows, order, kOptimizeResultColumn);
  return order;
}

OptimumParameters ReadOptimumCells(std::string_view cell1, std::string_view cell2, std::string_view cell3) {
  OptimumParameters o;
  const double values[] = {CellNumber(cell1), CellNumber(cell2), CellNumber(cell3)};
  // The whole-number fields lose a Parabolic step such as 0.05 (it becomes 0), which is why Step
  // keeps the first cell's fraction.
  o.P1 = CLng(values[0]);
  o.P2 = CLng(values[1]);
  o.P3 = CLng(values[2]);
  o.Step = static_cast<float>(values[0]);
  for (int k = 0; k < 3; ++k) o.Texts[k] = std::string(TrimBlanks(Str(values[k])));
  return o;
}

std::string TakeOverQuestion(const OptimumParameters& o, const LanguageState& language) {
  return TranslateText("Vill du överföra de markerade parametrarna", language) + " ( " + o.Texts[0] + ", " +
         o.Texts[1] + ", " + o.Texts[2] + ") " +
         TranslateText("till parameterinställningarna och använda dessa?", language);
}

void ApplyOptimumParameters(std::string_view method, const OptimumParameters& o, ParameterSet& params) {
  const OptimizeMethod* m = FindOptimizeMethod(method);
  if (m == nullptr) return;
  // For Parabolic, Fields[0] is the step field and receives the fractional Step; the other methods
  // write the whole-number P1.
  const double values[] = {m->StepIsFirst ? static_cast<double>(o.Step) : o.P1, static_cast<double>(o.P2),
                           static_cast<double>(o.P3)};
  for (int k = 0; k < 3; ++k) {
    if (m->Fields[k] == nullptr) continue;
    // A second-option method's P2 is written only while that option is non-zero in `params` now.
    if (k == 1 && m->SecondOption != nullptr && GetParameter(params, *m->SecondOption) == 0) continue;
    SetParameter(params, *m->Fields[k], values[k]);
  }
}

}  // namespace pk
