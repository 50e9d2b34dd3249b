// The price pane's header: the caption, the dates shown, the last close, the performance
// figures and, with colour signalling, the signal's indicator and colours, printed from the
// plot's left edge along the top of the pane on as many lines as the pane's width needs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_records.h"
#include "chart/draw_surface.h"
#include "core/language.h"

namespace pk {

// One whole of the header, which a line break never divides (unless it is wider than a
// line by itself: then it breaks between its words). On a line, a blank stands between two
// items; items of one colour are printed as one text, except an item printed apart.
struct PriceHeaderItem {
  std::string Text;
  DrawColor Color = 0;
  bool Apart = false;
  bool operator==(const PriceHeaderItem&) const = default;
};

// The items of the header of `style` over the bars dated `first_date` to `last_date`, in
// order: the caption (trimmed), "(" first "--" last ")", "Senast:" and the last close (two
// decimals, from 1e15 in size with an exponent), "1Y: ", "1M: ", "1W: " and "1D: " with
// their figures, and with colour signalling "Signal: " and the indicator, then "Köp" in the
// buy colour and "Sälj " (with the blank that ends the header) in the sell colour; the rest
// in the axis colour. Texts in the language in force.
std::vector<PriceHeaderItem> PriceHeaderItems(const ChartStyle& style, double first_date, double last_date,
                                              const LanguageState& language);

// A text of the header as it is printed: each line's runs follow one another from the
// line's left end, the next line starts a line height lower.
struct PriceHeaderRun {
  std::string Text;
  DrawColor Color = 0;
  std::int32_t Line = 0;  // from 0
  bool operator==(const PriceHeaderRun&) const = default;
};

struct PriceHeader {
  std::vector<PriceHeaderRun> Runs;  // none: no header (no bar shown)
  std::int32_t Lines = 1;            // the lines the pane keeps room for, at least 1
  std::int32_t LineHeight = 0;       // of the chart font, pixels between two lines
  bool operator==(const PriceHeader&) const = default;
};

// `items` laid out in lines no wider than `width` pixels, measured on `surface` in the
// chart font (left set): each line takes as many whole items as follow and fit. Where all
// fit, that is the one line of before: the axis colour's items as one text, then "Köp "
// and "Sälj ".
PriceHeader WrapPriceHeader(DrawSurface& surface, const std::vector<PriceHeaderItem>& items, double width);

// The rows from the pane's top to the frame's top line: the header's first line takes 16,
// each further one a line of the chart font.
inline std::int32_t PriceHeaderRoom(std::int32_t lines, std::int32_t line_height) {
  return 16 + (lines > 1 ? (lines - 1) * line_height : 0);
}

}  // namespace pk
