// The option analysis grid: up to 20 results side by side, one per column, with the row
// labels, the cell texts and shades, and the fields a filled column carries back into
// the input dialog.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "options/option_calculator.h"

namespace pk {

inline constexpr int kOptionColumns = 20;  // columns 1 to 20
inline constexpr int kOptionRows = 16;     // rows 1 to 16; row 9 separates inputs from results

// The label of row 1..16 ("" for the separator row 9).
std::string_view OptionRowLabel(int row);

enum class OptionRowShade { None, Cyan, Yellow };
// Rows 10 and 11 (price, volatility) are cyan, rows 12 to 16 (the sensitivities) yellow.
OptionRowShade OptionRowShadeOf(int row);
// Rows 1 and 2 (the names) show in red.
inline bool OptionRowIsRed(int row) {
  return row == 1 || row == 2;
}

// The text of row 1..16 of a result: numbers in the grouped Swedish form, dates as
// "YYYY-MM-DD", names and type trimmed; row 9 is empty.
std::string OptionCellText(const OptionResult& result, int row);

// A column counts as filled when its trimmed share name is not empty.
bool IsFilledOptionColumn(const OptionResult& result);
// The fields a filled column carries back: names, rate, dates, strike and underlying, the
// numbers in the shortest texts the dialog reads back as the column's own floats, so an
// untouched field gives the column's value again (the grid's two decimals would not).
// The type text is the column's; price and volatility are not carried.
OptionInputs CarriedInputs(const OptionResult& result);

// The grid's columns 1..20; a column is empty until a result is written to it.
class OptionGrid {
 public:
  const std::optional<OptionResult>& Column(int column) const { return columns_.at(column - 1); }
  void Write(int column, OptionResult result) { columns_.at(column - 1) = std::move(result); }

 private:
  std::array<std::optional<OptionResult>, kOptionColumns> columns_;
};

}  // namespace pk
