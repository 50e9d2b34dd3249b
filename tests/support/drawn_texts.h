// The texts the chart's pane drawers printed on a recording surface, each with its box
// measured in its own font and the clip (its pane) it was drawn in, and the faults a reader
// sees: a text its pane cuts, two texts of one pane over each other, and a price pane header
// that does not show its window's caption whole.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_records.h"
#include "chart/recording_surface.h"

namespace pk::test {

// A recording surface whose lines are `extra` pixels taller than its fake metric gives, as
// a machine's font may be.
class TallLines : public RecordingSurface {
 public:
  explicit TallLines(int extra) : extra_(extra) {}
  double TextHeight(std::string_view text) override { return RecordingSurface::TextHeight(text) + extra_; }

 private:
  int extra_;
};

struct DrawnText {
  std::string text;
  double left = 0;
  double top = 0;
  double right = 0;   // left + width
  double bottom = 0;  // top + height
  ClipRect clip;
};

inline std::vector<DrawnText> DrawnTexts(RecordingSurface& surface) {
  std::vector<DrawnText> texts;
  const FontSpec font = surface.State().Font;
  for (const RecordedDraw& d : surface.Ops()) {
    if (d.Op != SurfaceOp::Text) continue;
    surface.SetFont(d.Pen.Font);
    texts.push_back({d.Text, d.X1, d.Y1, d.X1 + surface.TextWidth(d.Text), d.Y1 + surface.TextHeight(d.Text),
                     d.Clip.value_or(ClipRect{})});
  }
  surface.SetFont(font);
  return texts;
}

// What is wrong with `texts` (headers, legends, scale values, time labels), one line each;
// empty when every one is whole and apart.
inline std::vector<std::string> CutOrCoveredTexts(const std::vector<DrawnText>& texts) {
  const auto where = [](const DrawnText& t) {
    return "\"" + t.text + "\" at " + std::to_string(t.left) + "," + std::to_string(t.top) + " to " +
           std::to_string(t.right) + "," + std::to_string(t.bottom);
  };
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const DrawnText& t = texts[i];
    if (t.left < t.clip.Left || t.right > t.clip.Right || t.top < t.clip.Top || t.bottom > t.clip.Bottom)
      faults.push_back(where(t) + " cut by its pane (rows " + std::to_string(t.clip.Top) + " to " +
                       std::to_string(t.clip.Bottom) + ", columns to " + std::to_string(t.clip.Right) + ")");
    for (std::size_t k = i + 1; k < texts.size(); ++k) {
      const DrawnText& o = texts[k];
      if (!(o.clip == t.clip)) continue;
      if (t.left < o.right && o.left < t.right && t.top < o.bottom && o.top < t.bottom)
        faults.push_back(where(t) + " and " + where(o) + " over each other");
    }
  }
  return faults;
}

// The words of `text` between its blanks.
inline std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// What is wrong with the price pane's header among `texts` (those wholly above `plot_top`,
// the frame's top line, in the order printed) when it does not begin with every word of
// `caption`: the fault, or empty. The header may break the caption between its words.
inline std::string CaptionFault(const std::vector<DrawnText>& texts, double plot_top,
                                std::string_view caption) {
  std::vector<std::string> header;
  std::string shown;
  for (const DrawnText& t : texts) {
    if (t.bottom > plot_top) continue;
    for (std::string& word : WordsOf(t.text)) header.push_back(std::move(word));
    shown += (shown.empty() ? "" : " | ") + t.text;
  }
  const std::vector<std::string> words = WordsOf(caption);
  if (header.size() >= words.size() && std::equal(words.begin(), words.end(), header.begin())) return {};
  return "the header \"" + shown + "\" does not begin with the caption \"" + std::string(caption) + "\"";
}

}  // namespace pk::test
