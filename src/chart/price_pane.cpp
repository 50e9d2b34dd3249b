// Price pane drawing. Every coordinate is worked out here; the surface only draws.
#include "chart/price_pane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_view.h"
#include "chart/legend_item.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "core/period_series.h"
#include "core/translation.h"

namespace pk {

namespace {

// The width of the scale column: from two pixels right of the frame's right line (two
// pixels wide at the pane's width - 64) to the pane's right edge.
constexpr double kScaleLabelRoom = 62;

// Int of a pixel value, kept inside the 32-bit range.
std::int32_t FloorPixel(double value) {
  if (std::isnan(value)) return 0;
  const double f = std::floor(value);
  if (f >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (f <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(f);
}

template <class T>
T At(const std::vector<T>& series, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < series.size() ? series[static_cast<std::size_t>(i)] : T{};
}

// The step table when the caller has none: built once here.
const ScaleStepTable& StepsOf(const PricePaneEnvironment& env) {
  if (env.ScaleSteps != nullptr) return *env.ScaleSteps;
  static const ScaleStepTable table = InitScaleSteps();
  return table;
}

// The language when the caller names none: Swedish, the program's own.
const LanguageState& LanguageOf(const PricePaneEnvironment& env) {
  static const LanguageState kSwedish;
  return env.Language != nullptr ? *env.Language : kSwedish;
}

// The legend entries below "Kurs": one per overlay shown, with its colour, in order.
std::vector<std::pair<std::string, DrawColor>> OverlayLegends(const ChartStyle& style, const ParameterSet& p,
                                                              const LanguageState& language) {
  std::vector<std::pair<std::string, DrawColor>> entries;
  if (style.ShowSupportResistance)
    entries.emplace_back(TranslateText("Stöd/motstånd", language), style.SupportResistanceColor);
  if (style.ShowPriceMAV1) entries.emplace_back("MAV " + std::to_string(p.MAV1), style.PriceMAV1Color);
  if (style.ShowPriceMAV2) entries.emplace_back("MAV " + std::to_string(p.MAV2), style.PriceMAV2Color);
  if (style.ShowBollinger)
    entries.emplace_back(
        "Bollinger " + std::to_string(p.BollingerMAV) + " " + FormatShortestFloat(p.BollingerSTD),
        style.BollingerColor);
  if (style.ShowParabolic) entries.emplace_back("Parabolic " + FormatFixed(p.AF, 2), style.ParabolicColor);
  if (style.ShowFish) entries.emplace_back("FishNet ", style.FishColor);
  return entries;
}

class PricePaneDrawer {
 public:
  PricePaneDrawer(DrawSurface& surface, const PricePlotState& plot, const ChartData& data,
                  const ChartStyle& style, const ChartView& view, const PricePaneEnvironment& env)
      : s_(surface),
        plot_(plot),
        data_(data),
        bars_(plot.ChartBars),
        style_(style),
        view_(view),
        env_(env),
        pane_left_(plot.Pane.Left),
        pane_bottom_(plot.Pane.Bottom),
        pane_width_(plot.Pane.Width),
        pane_top_(plot.PaneTop),
        first_(plot.FirstDrawn),
        v_(plot.DrawnBars),
        e_(plot.LastDrawn),
        axis_(plot.Axis),
        axis_min_(plot.AxisMinPrice) {}

  void Draw();

 private:
  std::string Tr(std::string_view text) const { return TranslateText(text, LanguageOf(env_)); }
  // In 64 bits and held to the pixel range: a pitch from a damaged view cannot overflow.
  std::int32_t X(std::int32_t i) const {
    return FloorPixel(static_cast<double>(plot_.PlotLeft) + static_cast<double>(view_.Pitch) * i);
  }
  // Nothing for a price that is no number or infinite (or an axis that makes its row one):
  // such a price is drawn as no value.
  std::optional<std::int32_t> Y(float price) const {
    const double y =
        plot_.PlotBottom - (static_cast<double>(price) - axis_min_) * static_cast<double>(plot_.PriceScale);
    if (!std::isfinite(y)) return std::nullopt;
    return FloorPixel(y);
  }
  // A value of the axis as its label shows it, on the exponential scale e raised to it:
  // with the decimals the scale's labels carry, whole or with an exponent, whichever fits the
  // column right of the frame.
  std::string AxisText(double value) const {
    const double room = kScaleLabelRoom;
    return FormatFittedReadout(style_.ExponentialPrice ? std::exp(value) : value, label_decimals_,
                               [&](const std::string& text) { return s_.TextWidth(text) <= room; });
  }
  DrawColor BarColor(std::int32_t bar) const {
    if (!style_.ShowSignalColor) return style_.PriceColor;
    return At(data_.ColorSignalFlags, bar) != 0 ? style_.SignalColorBuy : style_.SignalColorSell;
  }

  void Frame();
  void Header();
  // A scale label with its top at row `y` in the axis colour, ending inside the pane; left
  // out where it would cover the label printed before it (the labels go bottom up) or a
  // header line.
  void ScaleLabel(std::int32_t y, double value);
  void GridLabelsAndHistogram();
  void BarsAndTimeAxis();
  template <class RowOf, class ColorOf>
  void Polyline(RowOf row, ColorOf color);
  void CloseLine();
  void Overlays();
  void Line(const std::vector<float>& series, DrawColor color);
  void Legends();

  DrawSurface& s_;
  const PricePlotState& plot_;
  const ChartData& data_;
  const PriceSeries& bars_;
  const ChartStyle& style_;
  const ChartView& view_;
  const PricePaneEnvironment& env_;
  const std::int32_t pane_left_;    // the pane's left edge
  const std::int32_t pane_bottom_;  // the pane's bottom row
  const std::int32_t pane_width_;   // the pane's width, which the frame and labels count from
  const std::int32_t pane_top_;     // the pane's top row: the header's first
  const std::int32_t first_;        // first drawn bar
  const std::int32_t v_;            // bars drawn
  const std::int32_t e_;            // last drawn bar
  const AxisScale axis_;
  const double axis_min_;  // value at PlotBottom
  // Those of the step between neighbouring labels; on the exponential scale the smallest such
  // step, at the bottom.
  const std::int32_t label_decimals_ = ScaleLabelDecimals(
      style_.ExponentialPrice ? std::exp(axis_min_ + static_cast<double>(axis_.Step)) - std::exp(axis_min_)
                              : static_cast<double>(axis_.Step));
  bool any_pattern_ = false;
  std::int32_t line_height_ = 0;                                       // of the chart font
  std::int32_t label_top_ = std::numeric_limits<std::int32_t>::max();  // of the last scale label
  std::vector<ClipRect> header_lines_;                                 // where the header's lines went
  PriceVolumeHistogram histogram_;
  bool histogram_built_ = false;
};

void PricePaneDrawer::Draw() {
  for (const PatternStyle& p : style_.Patterns) any_pattern_ = any_pattern_ || p.Show != 0;

  Frame();

  if (v_ <= 0) {
    Legends();
    return;
  }

  if (style_.ShowSupportResistance && !style_.ExponentialPrice && plot_.AxisDrawable) {
    histogram_ = BuildPriceVolumeHistogram(bars_, first_, e_, axis_);
    histogram_built_ = true;
  }

  Header();

  if (plot_.Scaled) {
    s_.SetForeColor(style_.AxisColor);
    s_.SetDrawWidth(1);
    s_.SetDrawStyle(DrawStyle::Solid);
    ScaleLabel(pane_bottom_ - 34, axis_min_);
    if (plot_.AxisDrawable) GridLabelsAndHistogram();

    if (style_.ShowFish) {
      const PlotArea area{&s_,
                          plot_.PlotLeft,
                          plot_.GridRight,
                          plot_.PlotTop,
                          plot_.PlotBottom,
                          first_,
                          e_,
                          static_cast<float>(view_.Pitch),
                          plot_.PriceScale};
      const FishNetRange range = env_.FishNet;
      const IndicatorContext context{env_.Messages, true, env_.ShowIndicatorErrors};
      DrawFishNet(area, bars_, static_cast<float>(axis_min_), static_cast<float>(plot_.AxisMax),
                  style_.FishColor, range, context);
    }
    BarsAndTimeAxis();
    if (!style_.ShowHLC) CloseLine();
    Overlays();
  }
  Legends();
}

void PricePaneDrawer::Frame() {
  s_.Clear(style_.BackgroundColor);
  s_.SetDrawWidth(2);
  s_.SetDrawStyle(DrawStyle::Solid);
  line_height_ = ChartLineHeight(s_);
  s_.SetForeColor(style_.DrawAreaColor);
  // The frame's top line stands below the header's last line.
  const std::int32_t top = plot_.PlotTop;
  s_.Box(pane_left_ + 5, pane_bottom_ - 25, pane_width_ - 65, top + 1, BoxKind::Filled);
  s_.SetForeColor(style_.AxisColor);
  s_.Line(pane_left_ + 4, pane_bottom_ - 24, pane_width_ - 64, pane_bottom_ - 24);
  s_.Line(pane_left_ + 4, pane_bottom_ - 24, pane_left_ + 4, top - 1);
  s_.Line(pane_width_ - 64, top, pane_width_ - 64, pane_bottom_ - 24);
  s_.Line(pane_left_ + 4, top, pane_width_ - 64, top);
}

void PricePaneDrawer::Header() {
  const std::vector<PriceHeaderRun>& runs = plot_.Header.Runs;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const PriceHeaderRun& run = runs[k];
    const bool starts_line = k == 0 || runs[k - 1].Line != run.Line;
    const bool ends_line = k + 1 == runs.size() || runs[k + 1].Line != run.Line;
    if (starts_line) {
      const std::int32_t top = pane_top_ + run.Line * plot_.Header.LineHeight;
      s_.MoveTo(plot_.PlotLeft, top);
      header_lines_.push_back({plot_.PlotLeft, top, plot_.PlotLeft, top + line_height_});
    }
    const double right = s_.CurrentX() + s_.TextWidth(run.Text);
    header_lines_.back().Right = FloorPixel(std::ceil(right));
    s_.SetForeColor(run.Color);
    s_.Print(run.Text, ends_line ? TextEnd::NewLine : TextEnd::SameLine);
  }
}

void PricePaneDrawer::ScaleLabel(std::int32_t y, double value) {
  // A pane too low for its scale shows the labels that fit, not a pile of them.
  if (static_cast<std::int64_t>(y) + line_height_ > label_top_) return;
  const std::string text = AxisText(value);
  const double width = s_.TextWidth(text);
  const double x = std::min<double>(pane_left_ + pane_width_ - 60, pane_width_ - width);
  for (const ClipRect& line : header_lines_)
    if (x < line.Right && line.Left < x + width && y < line.Bottom && line.Top < y + line_height_) return;
  s_.SetForeColor(style_.AxisColor);
  s_.MoveTo(x, y);
  s_.Print(text);
  label_top_ = y;
}

void PricePaneDrawer::GridLabelsAndHistogram() {
  const std::int32_t lines = axis_.Count * axis_.Minor;
  const float b =
      static_cast<float>(plot_.PlotHeight) / static_cast<float>(lines);  // pixels between two lines
  const bool show_bands = histogram_built_ && histogram_.Any;
  float unit = 0;
  if (show_bands)
    unit = static_cast<float>(plot_.BandRoom) / 4.0f / MaxOfSeries(std::span<const float>(histogram_.Bands));
  const auto band_box = [&](std::int32_t k) {
    s_.SetForeColor(style_.SupportResistanceColor);
    s_.SetDrawStyle(DrawStyle::Solid);
    s_.Box(plot_.PlotLeft - 1, plot_.PlotBottom - static_cast<double>(b) * k - 4,
           plot_.PlotLeft - 1 + static_cast<double>(unit) * histogram_.Bands[static_cast<std::size_t>(k)],
           plot_.PlotBottom - static_cast<double>(b) * (k + 1) + 5, BoxKind::Filled);
  };
  s_.SetForeColor(style_.GridColor);
  for (std::int32_t i = 1; i <= lines - 1; ++i) {
    const std::int32_t offset = FloorPixel(static_cast<double>(b) * i);
    const std::int32_t yi = plot_.PlotBottom - offset;
    const bool major = i % axis_.Minor == 0;
    if (show_bands) {
      band_box(i - 1);
      s_.SetForeColor(style_.GridColor);
    }
    if (style_.ShowXGrid && (major || style_.ShowMinXGrid)) {
      s_.SetDrawStyle(major ? DrawStyle::Solid : DrawStyle::Dotted);
      s_.Line(plot_.PlotLeft, yi, plot_.GridRight, yi);
    }
    if (major) {
      ScaleLabel(pane_bottom_ - 32 - offset,
                 static_cast<double>(axis_min_) + static_cast<double>(axis_.Step) * (i / axis_.Minor));
      s_.SetForeColor(style_.GridColor);
    }
  }
  if (show_bands) band_box(lines - 1);
}

// The calendar dates of day numbers as FromDayNumber gives them, worked out once a month:
// the bars of a month follow one another.
class BarDates {
 public:
  CalendarDate Of(double day_number) {
    const double whole = std::trunc(day_number);
    if (whole >= from_ && whole < next_)
      return {month_.year, month_.month, static_cast<int>(whole - from_) + 1};
    const CalendarDate date = FromDayNumber(day_number);
    from_ = next_ = 0;  // no month known
    if (date.year >= 1 && date.year <= 9998) {
      month_ = date;
      from_ = ToDayNumber(date.year, date.month, 1);
      next_ = date.month == 12 ? ToDayNumber(date.year + 1, 1, 1) : ToDayNumber(date.year, date.month + 1, 1);
    }
    return date;
  }

 private:
  CalendarDate month_;
  double from_ = 0;  // the whole day numbers from_ .. next_ - 1 lie in month_
  double next_ = 0;
};

void PricePaneDrawer::BarsAndTimeAxis() {
  s_.SetDrawStyle(DrawStyle::Solid);
  BarDates dates;
  CalendarDate previous_mark = dates.Of(bars_[first_].Date);
  double label_end = 0;
  DrawColor last_line_color = 0;
  for (std::int32_t i = 0; i < v_; ++i) {
    const std::int32_t j = first_ + i;
    const PriceBar& bar = bars_[j];
    const std::int32_t x = X(i);

    const std::int32_t code = At(data_.ChartPatternCodes, j);
    if (any_pattern_ && code >= 1 && code <= 6) {
      s_.SetForeColor(style_.Patterns[static_cast<std::size_t>(code - 1)].Color);
      // Two pixels below the low, added past the 32-bit range of a saturated row.
      if (const auto low = Y(bar.Low)) s_.PatternMark(x, *low + 2.0);
    }

    if (style_.ShowYGrid) {
      const CalendarDate date = dates.Of(bar.Date);
      bool due = false;
      if (view_.Period == 1) due = date.month != previous_mark.month;
      if (view_.Period == 2) due = (date.month <= 6) != (previous_mark.month <= 6);
      if (view_.Period == 3) due = date.year != previous_mark.year;
      if (due) {
        s_.SetDrawWidth(1);
        s_.SetDrawStyle(DrawStyle::Solid);
        s_.SetForeColor(style_.GridColor);
        s_.Line(x, plot_.PlotTop, x, plot_.PlotBottom);
        s_.MoveTo(x, plot_.PlotBottom + 2);
        s_.SetForeColor(style_.AxisColor);
        const std::string label =
            view_.Period == 3 ? DateToYearMonthText(bar.Date).substr(0, 2) : DateToYearMonthText(bar.Date);
        if (x > label_end + 10) {
          s_.Print(label);
          label_end = x + s_.TextWidth(label);
        }
        previous_mark = date;
      }
    }

    const DrawColor color = BarColor(j);
    if (style_.ShowSignalColor) {
      s_.SetDrawWidth(1);
      s_.SetDrawStyle(DrawStyle::Solid);
      if (env_.VerticalColorLines && color != last_line_color) {
        s_.SetForeColor(color);
        s_.Line(x, -2, x, 13);
        last_line_color = color;
      }
    }
    if (style_.ShowHLC) {
      s_.SetDrawWidth(view_.BarWidth);
      s_.SetDrawStyle(DrawStyle::Solid);
      s_.SetForeColor(color);
      const auto low = Y(bar.Low);
      const auto high = Y(bar.High);
      if (low && high) s_.Line(x, *low, x, *high);
      s_.SetForeColor(style_.CloseColor);
      if (const auto yc = Y(bar.Close))
        s_.Line(x, *yc, x + (static_cast<double>(style_.CloseWidth) + 1.0), *yc);
    }
  }
}

// A line through the rows of bars 0..v_-1; a value drawn as no value breaks it. The
// colour is set before each segment.
template <class RowOf, class ColorOf>
void PricePaneDrawer::Polyline(RowOf row, ColorOf color) {
  bool open = false;  // the pen stands on the previous bar's point
  for (std::int32_t i = 0; i < v_; ++i) {
    const std::optional<std::int32_t> y = row(first_ + i);
    if (!y) {
      open = false;
      continue;
    }
    if (open) {
      color(first_ + i);
      s_.LineTo(X(i), *y);
    } else {
      s_.MoveTo(X(i), *y);
    }
    open = true;
  }
}

void PricePaneDrawer::CloseLine() {
  s_.SetDrawStyle(DrawStyle::Solid);
  s_.SetDrawWidth(view_.BarWidth);
  Polyline([&](std::int32_t j) { return Y(bars_[j].Close); },
           [&](std::int32_t j) { s_.SetForeColor(BarColor(j)); });
}

void PricePaneDrawer::Line(const std::vector<float>& series, DrawColor color) {
  s_.SetForeColor(color);
  Polyline([&](std::int32_t j) { return Y(At(series, j)); }, [](std::int32_t) {});
}

void PricePaneDrawer::Overlays() {
  s_.SetDrawWidth(1);
  s_.SetDrawStyle(DrawStyle::Solid);
  if (style_.ShowPriceMAV1) Line(data_.ChartMAV1, style_.PriceMAV1Color);
  if (style_.ShowPriceMAV2) Line(data_.ChartMAV2, style_.PriceMAV2Color);
  if (style_.ShowParabolic) {
    s_.SetForeColor(style_.ParabolicColor);
    for (std::int32_t i = 0; i < v_; ++i)
      if (const auto y = Y(At(data_.ParabolicSAR, first_ + i))) s_.Circle(X(i), *y, 0.5);
  }
  s_.SetDrawWidth(1);
  s_.SetDrawStyle(DrawStyle::Solid);
  if (style_.ShowBollinger) {
    Line(data_.BollingerMiddle, style_.BollingerColor);
    Line(data_.BollingerUpper, style_.BollingerColor);
    Line(data_.BollingerLower, style_.BollingerColor);
  }
}

void PricePaneDrawer::Legends() {
  static const ParameterSet kDefaults;
  const std::int32_t x = pane_left_ + 10;
  SetChartFont(s_);
  const std::int32_t step = LegendRowStep(line_height_);
  std::int32_t y = plot_.PlotTop + 4;
  DrawLegendItem(s_, x, y, Tr("Kurs"), style_.ShowSignalColor != 0, style_.AxisColor,
                 style_.ShowSignalColor ? style_.SignalColorBuy : style_.PriceColor, style_.SignalColorSell,
                 style_.DrawAreaColor);
  for (const auto& [text, fill] :
       OverlayLegends(style_, env_.Parameters != nullptr ? *env_.Parameters : kDefaults, LanguageOf(env_))) {
    y += step;
    DrawLegendItem(s_, x, y, text, false, style_.AxisColor, fill, 0, style_.DrawAreaColor);
  }
}

// The bars of `view` that `pane` draws: those there are.
std::int32_t DrawnBarCount(const PaneRect& pane, const PriceSeries& bars, const ChartView& view) {
  const std::int32_t n = BarCount(bars);
  const std::int32_t first = view.First;
  return (first < 1 || first > n) ? 0 : std::min(VisibleBarCount(pane, view, n), n - first + 1);
}

}  // namespace

PriceHeader PriceHeaderOf(DrawSurface& surface, const PaneRect& pane, const PriceSeries& bars,
                          const ChartStyle& style, const ChartView& view, const LanguageState& language) {
  const std::int32_t drawn = DrawnBarCount(pane, bars, view);
  std::vector<PriceHeaderItem> items;
  if (drawn > 0)
    items = PriceHeaderItems(style, bars[static_cast<std::size_t>(view.First)].Date,
                             bars[static_cast<std::size_t>(view.First + drawn - 1)].Date, language);
  return WrapPriceHeader(surface, items, static_cast<double>(pane.Width) - (pane.Left + 6));
}

PricePlotState PricePlotOf(const PaneRect& pane, const PriceSeries& bars, const ChartStyle& style,
                           const ChartView& view, const PriceHeader& header, const ScaleStepTable& steps,
                           const PricePlotState& previous) {
  PricePlotState plot;
  plot.AxisMinPrice = previous.AxisMinPrice;
  plot.PriceScale = previous.PriceScale;
  plot.Scaling = previous.Scaling;
  plot.ChartBars = bars;
  plot.Header = header;
  plot.Pane = pane;
  plot.PaneTop = pane.Bottom - pane.Height;
  const std::int32_t header_room = PriceHeaderRoom(header.Lines, header.LineHeight);
  plot.PlotLeft = pane.Left + 6;
  plot.PlotBottom = pane.Bottom - 21;
  plot.PlotTop = plot.PaneTop + header_room;
  plot.PlotHeight = pane.Height - 21 - header_room;
  plot.GridRight = pane.Width - 66;
  plot.BandRoom = pane.Width - pane.Left - 72;

  const std::int32_t first = view.First;
  // A view reaching past the bars shows only the bars there are.
  plot.FirstDrawn = first;
  plot.DrawnBars = DrawnBarCount(pane, bars, view);
  plot.LastDrawn = first + plot.DrawnBars - 1;
  plot.PlotRight = FloorPixel(static_cast<double>(plot.DrawnBars) * view.Pitch + plot.PlotLeft - 1);
  if (plot.DrawnBars <= 0) return plot;

  float low = 0, high = 0;
  (void)GetHighLowRange(bars, first, plot.LastDrawn, low, high);
  double axis_min = 0;
  if (style.ExponentialPrice) {
    plot.Axis = AxisScale{low, static_cast<float>((static_cast<double>(high) - low) / 10), 10, 2};
    axis_min = low;
    plot.AxisMax = high;
  } else {
    plot.Axis = NiceScale(steps, low, high, 10);
    axis_min = plot.Axis.Start;
    plot.AxisMax =
        static_cast<double>(plot.Axis.Start) + static_cast<double>(plot.Axis.Step) * plot.Axis.Count;
  }
  plot.AxisMinPrice = static_cast<float>(axis_min);
  // An axis of too many lines gets its bottom label only.
  const std::int64_t lines = static_cast<std::int64_t>(plot.Axis.Count) * plot.Axis.Minor;
  plot.AxisDrawable = lines >= 1 && lines <= kMaxScaleLines;
  plot.Scaled = high != low;
  if (!plot.Scaled) return plot;

  plot.PriceScale = static_cast<float>(plot.PlotHeight / (plot.AxisMax - axis_min));
  ChartScaling& sc = plot.Scaling;
  sc.X0 = CInt(plot.PlotLeft);
  sc.X1 = CInt(plot.PlotRight);
  sc.YBottom = CInt(plot.PlotBottom);
  sc.YTop = CInt(plot.PlotTop);
  sc.FirstBar = view.First;
  sc.LastBar = view.Last;
  sc.AxisMin = static_cast<float>(axis_min);
  sc.PixelsPerUnit = plot.PriceScale;
  sc.Pitch = view.Pitch;
  sc.CloseTick = style.CloseWidth;
  sc.Pane = pane;
  sc.Exponential = style.ExponentialPrice != 0 ? kFlagTrue : kFlagFalse;
  return plot;
}

void PaintPricePane(DrawSurface& surface, const PricePlotState& plot, const ChartData& data,
                    const ChartStyle& style, const ChartView& view, const PricePaneEnvironment& environment) {
  const SurfaceClip clip(surface, PaneClip(plot.Pane));
  PricePaneDrawer(surface, plot, data, style, view, environment).Draw();
}

void DrawPricePane(DrawSurface& surface, const PaneRect& pane, const ChartData& data, const ChartStyle& style,
                   const ChartView& view, const PricePaneEnvironment& environment, PricePlotState& plot) {
  const PriceHeader header =
      PriceHeaderOf(surface, pane, data.ChartSeries, style, view, LanguageOf(environment));
  plot = PricePlotOf(pane, data.ChartSeries, style, view, header, StepsOf(environment), plot);
  PaintPricePane(surface, plot, data, style, view, environment);
}

std::int32_t PriceLegendCount(const ChartStyle& style) {
  return 1 + static_cast<std::int32_t>(OverlayLegends(style, ParameterSet{}, LanguageState{}).size());
}

std::int32_t PricePaneLeastHeight(std::int32_t line_height, std::int32_t legends, std::int32_t header_lines) {
  // The header's lines above the frame, the legend entries inside it above its bottom line
  // (25 pixels above the pane's bottom), and a plot three lines high for the scale.
  const std::int32_t step = LegendRowStep(line_height);
  const std::int32_t header = PriceHeaderRoom(header_lines, line_height);
  return std::max(27 + header + step * (std::max(legends, 1) - 1) + line_height,
                  21 + header + 3 * line_height);
}

}  // namespace pk
