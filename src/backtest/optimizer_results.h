// The optimiser's result rows as the result grid shows them: cell texts, the sorting by
// a column, and taking a row over into the parameter set.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/optimizer.h"
#include "core/language.h"
#include "core/parameter_set.h"

namespace pk {

inline constexpr int kOptimizeColumns = 9;
inline constexpr int kOptimizeResultColumn = 8;

// The text of one cell: column 0 the running number (" 1"), 1..3 the parameters ("0,05"
// for a "Parabolic" step), 4..6 the counts, 7 and 8 the percentages with one decimal.
// `row` is 0-based in the order the rows were made.
std::string OptimizeCellText(std::string_view method, const std::vector<OptimizeResultRow>& rows, int row,
                             int column);

// Reorders `order` (0-based row numbers, as the grid shows them) by a column, keeping the
// order of rows with equal keys: ascending for columns 0..3 and 6, descending for the
// others. The keys are the numbers the cells show.
void SortOptimizeRows(std::string_view method, const std::vector<OptimizeResultRow>& rows,
                      std::vector<int>& order, int column);
// The rows in the order the grid first shows them: the best result first.
std::vector<int> InitialOptimizeOrder(std::string_view method, const std::vector<OptimizeResultRow>& rows);

// A row taken over: the three parameter cells as whole numbers and the first as a step.
struct OptimumParameters {
  std::int32_t P1 = 0;
  std::int32_t P2 = 0;
  std::int32_t P3 = 0;
  float Step = 0;
  std::string Texts[3];  // the cells' numbers in the stored form (".05")
};
OptimumParameters ReadOptimumCells(std::string_view cell1, std::string_view cell2, std::string_view cell3);

// "Vill du överföra de markerade parametrarna ( a, b, c) till parameterinställningarna och
// använda dessa?" in the language in force.
std::string TakeOverQuestion(const OptimumParameters& optimum, const LanguageState& language);

// Writes the row into the fields of the method that made it; a second length only when its
// option is set now. Nothing else changes. An unknown method changes nothing.
void ApplyOptimumParameters(std::string_view method, const OptimumParameters& optimum, ParameterSet& params);

}  // namespace pk
