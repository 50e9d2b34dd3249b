// The price pane's header: its items and their lines.
#include "chart/price_header.h"

#include <optional>
#include <string_view>

#include "chart/legend_item.h"
#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/translation.h"

namespace pk {

namespace {

using Line = std::vector<PriceHeaderItem>;

// The texts `line` is printed as: one per run of items of one colour (an item printed apart
// is a run of its own), each but the last ending in the blank before the next run.
std::vector<PriceHeaderRun> RunsOf(const Line& line, std::int32_t index) {
  std::vector<PriceHeaderRun> runs;
  bool apart = false;  // the run before is an item printed apart
  for (const PriceHeaderItem& item : line) {
    // Worked out before `apart` takes this item's flag: an item joins the last run only when
    // neither it nor the item before is printed apart and their colours match.
    const bool joined = !runs.empty() && !apart && !item.Apart && runs.back().Color == item.Color;
    apart = item.Apart;
    if (!runs.empty()) {
      // The separating blank goes on the run before, even when a new run starts, so it is measured
      // with that run; for axis items A and B, then apart items "Köp" and "Sälj ", the runs are "A
      // B ", "Köp " and "Sälj ".
      runs.back().Text += ' ';
      if (joined) {
        runs.back().Text += item.Text;
        continue;
      }
    }
    runs.push_back({item.Text, item.Color, index});
  }
  return runs;
}

double WidthOf(DrawSurface& surface, const Line& line) {
  double width = 0;
  // The line index plays no part here, and the blanks between runs are counted, so this is the
  // width the line prints at.
  for (const PriceHeaderRun& run : RunsOf(line, 0)) width += surface.TextWidth(run.Text);
  return width;
}

// `item` as the words between its blanks, each in its colour.
std::vector<PriceHeaderItem> Words(const PriceHeaderItem& item) {
  std::vector<PriceHeaderItem> words;
  std::string_view rest = item.Text;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    // Blanks in a row give empty words, which are dropped.
    if (!word.empty()) words.push_back({std::string(word), item.Color, item.Apart});
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  if (!words.empty() && item.Text.back() == ' ') words.back().Text += ' ';  // the header's end
  return words;
}

}  // namespace

std::vector<PriceHeaderItem> PriceHeaderItems(const ChartStyle& style, double first_date, double last_date,
                                              const LanguageState& language) {
  const DrawColor axis = style.AxisColor;
  // A last close that does not parse is shown as its raw text.
  const std::optional<double> last_close = ParseNumber(style.LastCloseText);
  std::vector<PriceHeaderItem> items{
      {std::string(TrimBlanks(style.Caption)), axis},
      {"(" + DateToIsoText(first_date) + "--" + DateToIsoText(last_date) + ")", axis},
      {TranslateText("Senast", language) + ":" +
           (last_close ? FormatFixedReadout(*last_close, 2) : style.LastCloseText),
       axis},
      {"1Y: " + style.PerformanceYear, axis},
      {"1M: " + style.PerformanceMonth, axis},
      {"1W: " + style.PerformanceWeek, axis},
      {"1D: " + style.PerformanceDay, axis}};
  if (style.ShowSignalColor) {
    items.push_back({"Signal: " + style.ColorSignallingIndicator, axis});
    items.push_back({TranslateText("Köp", language), style.SignalColorBuy, true});
    items.push_back({TranslateText("Sälj", language) + " ", style.SignalColorSell, true});
  }
  return items;
}

PriceHeader WrapPriceHeader(DrawSurface& surface, const std::vector<PriceHeaderItem>& items, double width) {
  PriceHeader header;
  header.LineHeight = ChartLineHeight(surface);
  std::vector<PriceHeaderItem> pieces;
  for (const PriceHeaderItem& item : items) {
    // A word still wider than `width` after the split then fills a line alone.
    if (WidthOf(surface, {item}) <= width) {
      pieces.push_back(item);
    } else {
      for (PriceHeaderItem& word : Words(item)) pieces.push_back(std::move(word));
    }
  }
  // Starts with one empty line, so an empty item list gives no runs and one line.
  std::vector<Line> lines(1);
  for (PriceHeaderItem& piece : pieces) {
    // The first piece of a line is always taken, so no line stays empty and an over-wide piece
    // cannot open line after line.
    if (!lines.back().empty()) {
      // Measured with the candidate added, because adding it can merge runs and puts a blank
      // before it.
      Line longer = lines.back();
      longer.push_back(piece);
      if (WidthOf(surface, longer) > width) lines.emplace_back();
    }
    lines.back().push_back(std::move(piece));
  }
  // Each run keeps its line index, which the painter uses to step down one line height per line.
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (PriceHeaderRun& run : RunsOf(lines[i], static_cast<std::int32_t>(i)))
      header.Runs.push_back(std::move(run));
  header.Lines = static_cast<std::int32_t>(lines.size());
  return header;
}

}  // namespace pk
