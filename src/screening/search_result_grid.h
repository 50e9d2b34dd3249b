// The result window's grid built from a screen's hit table: one block of rows per object,
// the minimum number of coinciding signals applied, and the window's two count texts.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"
#include "screening/search_hits.h"

namespace pk {

struct GridRgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const GridRgb&) const = default;
};
inline constexpr GridRgb kBuyColor{0, 128, 0};
inline constexpr GridRgb kSellColor{255, 0, 0};
inline constexpr GridRgb kObjectRowColor{255, 255, 170};

struct SearchGridCell {
  std::string text;
  std::optional<GridRgb> fore;  // the grid's default colour when empty
  std::optional<GridRgb> back;
  bool bold = false;
  bool italic = false;
  bool operator==(const SearchGridCell&) const = default;
};

inline constexpr int kSearchGridColumns = 5;
using SearchGridRow = std::array<SearchGridCell, kSearchGridColumns>;

struct SearchGridColumn {
  std::string_view header;  // translated by the window
  int width_twips;
};
// "Objekt", "Signal", "Antal", "Senaste", "Kurs".
std::span<const SearchGridColumn> SearchGridColumns();

struct SearchResultGrid {
  std::vector<SearchGridRow> rows;  // below the header row, in the order they are appended
  std::string hitCountText;         // "Totalt antal signaler:"
  std::string rowCountText;         // "Antal objekt med signal:"
};

// The minimum number of coinciding signals: the whole number of the minimum field (0 when
// it is none), lowered to the leading number of the count of ticked criteria.
std::int32_t SearchMinimum(std::string_view minimum_text, std::string_view criteria_count_text);

// A criterion row's count cell after count `n` is added to `cell`: "0" + n when empty, the
// single count without its leading zero + "," + n when two characters long, else cell +
// "," + n.
std::string AppendCountText(std::string_view cell, std::int32_t n);

// The grid of a screen: the hit rows in order, each shown when the minimum is below 2 or
// its own buy or sell total reaches it. An object's first shown row opens its block (object
// row, buy row, sell row, one criterion row per criterion with hits); its later rows add to
// that block's counts and first criterion row. Every shown row is followed by an empty row.
// The two counts are the table's, shown whole with digit grouping, hidden rows included.
SearchResultGrid BuildSearchResultGrid(const SearchHitTable& hits, std::string_view minimum_text,
                                       std::string_view criteria_count_text, const LanguageState& language);

}  // namespace pk
