// The printed chart page: page geometry, the scales of the two panes and their drawing.
#include "chart/print_page.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/number_text.h"
#include "platform/settings_store.h"

namespace pk {

namespace {

// Scale lines wanted by NiceScale.
constexpr std::int32_t kPriceLines = 10;
constexpr std::int32_t kVolumeLines = 5;
// The box of a scale label, wide and high: a label wider would run past it.
constexpr double kScaleLabelBox = 1000;

// The step table used when the services bring none: InitScaleSteps runs on the first call only,
// and the function-local static is then shared by every later page.
const ScaleStepTable& OwnSteps() {
  static const ScaleStepTable steps = InitScaleSteps();
  return steps;
}

// The classic whole-number conversion of a coordinate: half to even; nothing when the
// value is no number or lies outside the 32-bit range (where it would have overflowed).
std::optional<std::int32_t> WholeCoordinate(double value) {
  // A non-finite value gives no coordinate, which lets PlotTrendlines record the step that
  // produced it instead of drawing there.
  if (!std::isfinite(value)) return std::nullopt;
  // Half to even: 2.5 becomes 2 and 3.5 becomes 4. The range test is made on the rounded value, so
  // 2147483647.4 still passes.
  const double r = RoundHalfEven(value);
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::int32_t WholeOf(double value) {
  return CLng(value);
}

void SetLabelFont(PageSurface& surface) {
  surface.SetFont(kPageLabelPoints, false);
}

// Axis choice: ten plain steps on the exponential chart, else NiceScale with `values`.
void ChooseScale(PrintPaneLayout& pane, bool exponential, std::int32_t wanted, const ScaleStepTable& steps,
                 AxisValues values = AxisValues::Any) {
  // On the exponential chart the given range is kept as it is and cut into ten equal steps, each
  // split once by a minor line: 50 to 150 gives Step 10 with a line every 5.
  if (exponential) {
    pane.Step = (pane.AxisMax - pane.AxisMin) / 10;
    pane.StepCount = 10;
    pane.MinorCount = 2;
    return;
  }
  // Otherwise NiceScale picks the start, step and count, and AxisMax is rebuilt from them so the
  // top lies exactly on the last major line: start 40, step 20 and count 5 give AxisMax 140.
  const AxisScale axis = NiceScale(steps, pane.AxisMin, pane.AxisMax, wanted, values);
  pane.AxisMin = axis.Start;
  pane.Step = axis.Step;
  pane.StepCount = axis.Count;
  pane.MinorCount = axis.Minor;
  pane.AxisMax = pane.Step * static_cast<float>(pane.StepCount) + pane.AxisMin;
}

// Scale from the axis range; false when the range is empty (nothing to scale on).
bool SetScale(PrintPaneLayout& pane) {
  // The scale is in twips per unit: a pane 7000 twips high over a range of 70 gets 100. A flat,
  // reversed, NaN or infinite range gives false, and the caller then draws the frame alone.
  const float range = pane.AxisMax - pane.AxisMin;
  if (!(range > 0) || !std::isfinite(range)) return false;
  pane.Scale = static_cast<float>(pane.Height) / range;
  return std::isfinite(pane.Scale) && pane.Scale > 0;
}

// Copies all six fields; the callers then override the edges that differ per pane.
void TakePageRect(PrintPaneLayout& pane, const PageRect& rect) {
  pane.Left = rect.Left;
  pane.Right = rect.Right;
  pane.Top = rect.Top;
  pane.Bottom = rect.Bottom;
  pane.Width = rect.Width;
  pane.Height = rect.Height;
}

// Months 1 to 6 count as the first half, so the week series marks the turn of each half-year.
bool HalfYear(double date) {
  return FromDayNumber(date).month <= 6;
}

// Tells whether a bar starts a new time-axis section compared with the date of the last mark. The
// day series breaks at each month, the week series at each half-year and the month series at each
// year; any other period code never breaks and so gets no vertical lines.
bool PeriodChanged(std::int32_t period, double date, double previous) {
  const CalendarDate a = FromDayNumber(date);
  const CalendarDate b = FromDayNumber(previous);
  switch (period) {
    case kPeriodDay:
      return a.month != b.month;
    case kPeriodWeek:
      return HalfYear(date) != HalfYear(previous);
    case kPeriodMonth:
      return a.year != b.year;
    default:
      return false;
  }
}

}  // namespace

// Left 1440, FirstBar 100 and BarPitch 90 put bar 110 at x 2340. The bar may be fractional, as it
// is for the clipped ends in PlotTrendlines.
double PaneX(const PrintPaneLayout& pane, double bar) {
  return pane.Left + (bar - pane.FirstBar) * static_cast<double>(pane.BarPitch);
}

// y grows downward, so higher values sit higher on the page: Bottom 11850, AxisMin 50 and Scale
// 100 put 60 at y 10850. A Scale of 0 puts every value on Bottom.
double PaneY(const PrintPaneLayout& pane, double value) {
  return pane.Bottom - (value - static_cast<double>(pane.AxisMin)) * static_cast<double>(pane.Scale);
}

PageRect PageRectangle(const PageGeometry& page) {
  PageRect rect;
  rect.Left = page.LeftMargin;
  // The 1000 twips kept right of the frame hold the scale labels, which DrawPrintPage places 50
  // twips past this edge.
  rect.Right = page.Width - page.RightMargin - 1000;
  rect.Top = page.TopMargin;
  rect.Bottom = page.Height - page.BottomMargin;
  rect.Width = rect.Right - rect.Left;
  rect.Height = rect.Bottom - rect.Top;
  return rect;
}

PrintChartOptions PrintOptionsOf(const ChartSettings& chart) {
  PrintChartOptions options;
  options.Period = chart.Period;
  options.ShowHLC = chart.ShowHLC;
  options.ShowXGrid = chart.ShowXGrid;
  options.ShowMinXGrid = chart.ShowMinXGrid;
  options.ShowYGrid = chart.ShowYGrid;
  options.ExponentialPrice = chart.ExponentialPrice;
  return options;
}

CPriceData MakePagePriceData(const PrintPageInput& input) {
  CPriceData data;
  data.SetDailySeries(input.DailyBars);
  data.SetName(input.PageName);
  data.SetObjIndex(input.ObjectIndex);
  return data;
}

PrintPickerResult ResetPrintDates(const CPriceData& data, std::int32_t period, std::int32_t first_visible_bar,
                                  std::int32_t last_visible_bar) {
  PrintPickerResult result;
  std::int32_t first = 0;
  std::int32_t last = 0;
  data.IndexFirst(period, first);
  data.IndexLast(period, last);
  // Each date is floored to its whole day, dropping the time of day; an index that cannot be read
  // gives no date.
  const auto day_of = [&](std::int32_t index) -> std::optional<double> {
    const Result<PriceBar> bar = data.GetRecord(period, index);
    if (!bar.ok()) return std::nullopt;
    return std::floor(bar->Date);
  };
  PrintPickerDates dates;
  // The four lookups run in order, each tagged with the step reported if it fails. The first
  // failure ends the build with Dates empty, so the result never carries a partial set.
  const struct {
    int step;
    std::int32_t index;
    double* out;
  } steps[] = {{100, first, &dates.RangeFirst},
               {110, last, &dates.RangeLast},
               {120, first_visible_bar, &dates.First},
               {200, last_visible_bar, &dates.Last}};
  for (const auto& s : steps) {
    const auto day = day_of(s.index);
    if (!day) {
      result.FailedStep = s.step;
      return result;
    }
    *s.out = *day;
  }
  result.Dates = dates;
  return result;
}

std::string PageDocumentName(std::string_view page_name) {
  return std::string(TrimBlanks(page_name)) + " - " + std::string(kApplicationTitle);
}

std::string CreatePageErrorText(int step) {
  return "modPrint - CreatePage - " + std::to_string(step);
}

std::string PlotTrendlinesErrorText(int step) {
  return "modPrint, PlotTrendlines - " + std::to_string(step);
}

void ShowCreatePageError(MessagePresenter* presenter, int step) {
  // With no presenter the box is not shown; DrawPrintPage still keeps the step in its result.
  if (presenter == nullptr) return;
  presenter->Show(
      {CreatePageErrorText(step), std::string(kApplicationTitle), MessageIcon::None, MessageButtons::Ok});
}

void DrawPrintFrame(PageSurface& surface, const PrintPaneLayout& pane) {
  surface.SetLineStyle(PageLineStyle::Solid);
  surface.Box(pane.Left, pane.Top, pane.Right, pane.Bottom, PageBoxKind::Outline);
}

bool PrintHLCBars(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                  std::int32_t period) {
  // Each bar is a filled box from its high down to its low, half a pitch wide: with pitch 90 it
  // spans 45 twips and leaves 45 blank. A bar whose y is not finite is skipped and the loop goes
  // on; only a record that cannot be read stops it with false.
  for (std::int32_t i = pane.FirstBar; i <= pane.LastBar; ++i) {
    const Result<PriceBar> bar = data.GetRecord(period, i);
    if (!bar.ok()) return false;
    const double x = PaneX(pane, i);
    const double high = PaneY(pane, bar->High);
    const double low = PaneY(pane, bar->Low);
    if (std::isfinite(high) && std::isfinite(low))
      surface.Box(x, high, x + pane.BarPitch / 2, low, PageBoxKind::Filled);
  }
  return true;
}

bool PrintVolumeBars(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                     std::int32_t period) {
  for (std::int32_t i = pane.FirstBar; i <= pane.LastBar; ++i) {
    const Result<PriceBar> bar = data.GetRecord(period, i);
    if (!bar.ok()) return false;
    const double x = PaneX(pane, i);
    // Boxes rise from the pane's bottom, which stands for AxisMin, so a volume at the axis minimum
    // gives a box of no height.
    const double top = PaneY(pane, bar->Volume);
    if (std::isfinite(top)) surface.Box(x, pane.Bottom, x + pane.BarPitch / 2, top, PageBoxKind::Filled);
  }
  return true;
}

bool PrintCloseLine(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                    std::int32_t period) {
  // The check is against the series' last bar, not LastBar: when FirstBar equals LastBar but the
  // series goes on, the first segment still reaches bar FirstBar + 1.
  std::int32_t last_of_series = 0;
  data.IndexLast(period, last_of_series);
  // The line starts with a segment to the next bar; a first bar that ends the series has
  // none, and a lone bar makes no line.
  if (pane.FirstBar + 1 > last_of_series) return true;
  const Result<PriceBar> first = data.GetRecord(period, pane.FirstBar);
  const Result<PriceBar> next = data.GetRecord(period, pane.FirstBar + 1);
  if (!first.ok() || !next.ok()) return false;
  surface.SetLineStyle(PageLineStyle::Solid);
  // A close drawn as no value (not finite) breaks the line: the segments at it are left out.
  double from_x = PaneX(pane, pane.FirstBar + 1);
  double from_y = PaneY(pane, next->Close);
  const double first_y = PaneY(pane, first->Close);
  if (std::isfinite(first_y) && std::isfinite(from_y)) surface.Line(pane.Left, first_y, from_x, from_y);
  for (std::int32_t i = pane.FirstBar + 1; i <= pane.LastBar; ++i) {
    const Result<PriceBar> bar = data.GetRecord(period, i);
    if (!bar.ok()) return false;
    const double x = PaneX(pane, i);
    const double y = PaneY(pane, bar->Close);
    // A non-finite y at either end leaves that segment out. Because the point is still carried as
    // the previous one, the next segment goes too, so one such close removes two segments.
    if (std::isfinite(y) && std::isfinite(from_y)) surface.Line(from_x, from_y, x, y);
    from_x = x;
    from_y = y;
  }
  return true;
}

void PrintPriceScale(PageSurface& surface, const PrintPaneLayout& pane, bool show_grid) {
  // Positions are counted in minor divisions: StepCount 10 with MinorCount 2 gives 20 divisions
  // and inner positions 1 to 19. Of these, 2 to 18 are major, and the bottom and top are left to
  // the frame.
  const std::int32_t minor = pane.MinorCount;
  if (minor < 1) return;
  const std::int64_t lines = static_cast<std::int64_t>(pane.StepCount) * minor;
  if (lines > kMaxScaleLines) return;  // a scale of too many lines is left out
  const auto positions = static_cast<std::int32_t>(lines - 1);
  for (std::int32_t i = 1; i <= positions; ++i) {
    const double steps = static_cast<double>(i) / minor;
    // Each offset is measured up from Bottom: position i lies i/minor steps above AxisMin, taken
    // to whole twips through Int.
    const double y = pane.Bottom - Int(steps * pane.Step * pane.Scale);
    const bool major = i % minor == 0;
    if (show_grid) {
      // Minor lines are dotted and drawn only when the pane asks for them; major lines are solid
      // whenever the grid is on.
      if (!major && pane.ShowMinorLines) {
        surface.SetLineStyle(PageLineStyle::Dotted);
        surface.Line(pane.Left, y, pane.Right, y);
      } else if (major) {
        surface.SetLineStyle(PageLineStyle::Solid);
        surface.Line(pane.Left, y, pane.Right, y);
      }
    }
    if (major) {
      SetLabelFont(surface);
      // Each label shows AxisMin plus the steps passed. The price pane takes its decimals from the
      // step and the volume pane uses none, and FormatFittedReadout is given a test that the text
      // fits the 1000-twip box.
      const std::string text = FormatFittedReadout(
          pane.AxisMin + pane.Step * steps, pane.IsPricePane ? ScaleLabelDecimals(pane.Step) : 0,
          [&](const std::string& t) { return surface.TextWidth(t) <= kScaleLabelBox; });
      // Lifting the box by half its text height centres the label on its line.
      surface.TextBox(text, pane.LabelX, y - surface.TextHeight(text) / 2, kScaleLabelBox, kScaleLabelBox,
                      PageAlign::Left);
    }
  }
}

bool PrintTimeAxis(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                   std::int32_t period, bool labels) {
  surface.SetLineStyle(PageLineStyle::Solid);
  SetLabelFont(surface);
  const Result<PriceBar> first = data.GetRecord(period, pane.FirstBar);
  if (!first.ok()) return false;
  // previous holds the date of the last mark, starting at the first bar, so the first bar never
  // marks itself and each later bar is compared with where the current section began.
  double previous = first->Date;
  double label_end = 0;  // right end of the last written label
  for (std::int32_t i = pane.FirstBar; i <= pane.LastBar; ++i) {
    const Result<PriceBar> bar = data.GetRecord(period, i);
    if (!bar.ok()) return false;
    if (!PeriodChanged(period, bar->Date, previous)) continue;
    const double x = PaneX(pane, i);
    surface.Line(x, pane.Bottom, x, pane.Top);
    if (labels) {
      // A label starts 50 twips right of its line. It is written only if it ends before Right and
      // starts more than 50 twips past the end of the last written label; a label that would crowd
      // is skipped, but its line is still drawn.
      const double label_x = x + 50;
      const std::string text = DateToYearMonthText(bar->Date);
      const double width = surface.TextWidth(text);
      if (label_x + width < pane.Right && label_x > label_end + 50) {
        surface.TextBox(text, label_x, pane.Top + 2, width, surface.TextHeight(text), PageAlign::Left);
        label_end = WholeOf(label_x + width);
      }
    }
    previous = bar->Date;
  }
  return true;
}

int PlotTrendlines(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                   std::int32_t period, const std::vector<TrendLine>& lines, MessagePresenter* presenter) {
  surface.SetLineStyle(PageLineStyle::Solid);
  int failed = 0;  // the first step whose coordinate could not be had
  // Every coordinate passes through here. A value with no whole coordinate records the step it was
  // computed at (only the first such step) and returns 0, so the clipping below can run to its
  // end; the line is then not drawn.
  const auto coordinate = [&](double value, int step) -> std::int32_t {
    const auto whole = WholeCoordinate(value);
    if (!whole && failed == 0) failed = step;
    return whole.value_or(0);
  };
  for (const TrendLine& line : lines) {
    // Slots not in use are skipped and leave the failure state as it is.
    if (line.InUse == 0) continue;
    std::int32_t e = 0;
    std::int32_t t = 0;
    // Each end goes to the bar at or before its date and keeps its own price.
    data.IndexAtOrBeforeDate(period, line.Date1, e);
    data.IndexAtOrBeforeDate(period, line.Date2, t);
    const double p1 = line.Price1;
    const double p2 = line.Price2;
    std::int32_t x1 = coordinate(PaneX(pane, e), 110);
    std::int32_t y1 = coordinate(PaneY(pane, p1), 120);
    std::int32_t x2 = coordinate(PaneX(pane, t), 130);
    std::int32_t y2 = coordinate(PaneY(pane, p2), 140);
    const bool vertical = e == t;
    const bool horizontal = p1 == p2;
    // The slope is worked out both ways for the clipping. Ends at bars 10 and 20 with prices 100
    // and 120 give b = 2 per bar and c = 0.5 bars per unit. A vertical line takes b as 0 and a
    // horizontal one c as 0, so neither divides by zero.
    const double b = vertical ? 0 : (p2 - p1) / (t - e);    // value per bar
    const double c = horizontal ? 0 : (t - e) / (p2 - p1);  // bars per value
    // The line's y at a bar, and the x of the bar where it reaches a value.
    const auto y_at_bar = [&](std::int32_t k, int step) {
      return coordinate(PaneY(pane, p1 + (k - e) * b), step);
    };
    const auto x_at_value = [&](double v, int step) {
      return coordinate(PaneX(pane, e + (v - p1) * c), step);
    };
    // Each end moves along the line onto the edge it lies beyond, in this order; a vertical
    // line keeps its y, a horizontal one its x.
    if (x1 < pane.Left) {
      if (!vertical) y1 = y_at_bar(pane.FirstBar, 290);
      x1 = pane.Left;
    }
    if (x2 < pane.Left) {
      if (!vertical) y2 = y_at_bar(pane.FirstBar, 350);
      x2 = pane.Left;
    }
    if (x2 > pane.Right) {
      if (!vertical) y2 = y_at_bar(pane.LastBar, 410);
      x2 = pane.Right;
    }
    if (x1 > pane.Right) {
      if (!vertical) y1 = y_at_bar(pane.LastBar, 470);
      x1 = pane.Right;
    }
    // Then the y edges, with the values the pane shows there: an end above Top moves to where the
    // line reaches AxisMax, one below Bottom to AxisMin. In the example with AxisMax 110, the end
    // moves to bar 15.
    if (y2 < pane.Top) {
      if (!horizontal) x2 = x_at_value(pane.AxisMax, 530);
      y2 = pane.Top;
    }
    if (y1 < pane.Top) {
      if (!horizontal) x1 = x_at_value(pane.AxisMax, 590);
      y1 = pane.Top;
    }
    if (y2 > pane.Bottom) {
      if (!horizontal) x2 = x_at_value(pane.AxisMin, 650);
      y2 = pane.Bottom;
    }
    if (y1 > pane.Bottom) {
      if (!horizontal) x1 = x_at_value(pane.AxisMin, 710);
      y1 = pane.Bottom;
    }
    // A failure on this line stops the routine before the line is drawn; lines drawn earlier stay
    // on the page.
    if (failed != 0) break;
    surface.Line(x1, y1, x2, y2);
  }
  // The box names the first failing step, for example 290 when the start clipped at Left had no
  // coordinate.
  if (failed != 0 && presenter != nullptr)
    presenter->Show({PlotTrendlinesErrorText(failed), std::string(kApplicationTitle), MessageIcon::None,
                     MessageButtons::Ok});
  return failed;
}

void PrintTextLabels(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                     std::int32_t period, const ChartLabels* labels, std::int32_t set) {
  if (labels == nullptr) return;
  SetLabelFont(surface);
  // Enumeration starts from id 0, each call gives the id after the one passed, and 0 ends it.
  for (std::int32_t id = labels->EnumStockLabels(set, 0); id != 0; id = labels->EnumStockLabels(set, id)) {
    double date = 0;
    float price = 0;
    std::string text;
    if (!labels->GetStockLabelInfo(set, id, date, price, text)) continue;
    std::int32_t index = 0;
    // A label goes to the bar at or before its date. It is skipped when that bar lies before
    // FirstBar, when its text would reach Right, or when its price has no finite y; otherwise the
    // price gives the top of its 1000-twip box.
    data.IndexAtOrBeforeDate(period, date, index);
    const double x = PaneX(pane, index);
    const double width = surface.TextWidth(text);
    const double y = PaneY(pane, price);
    if (x + width < pane.Right && index >= pane.FirstBar && std::isfinite(y))
      surface.TextBox(text, x, y, width, 1000, PageAlign::Left);
  }
}

PrintPageResult DrawPrintPage(const PrintPageInput& input, const CPriceData& data, PageSurface& surface,
                              const PrintPageServices& services) {
  PrintPageResult result;
  // Each failure records the step, shows the CreatePage box and returns the result with the pane
  // layouts filled so far.
  const auto fail = [&](int step) {
    result.FailedStep = step;
    ShowCreatePageError(services.Presenter, step);
    return result;
  };
  const ScaleStepTable& steps = services.Steps != nullptr ? *services.Steps : OwnSteps();
  const PrintChartOptions& chart = input.Chart;
  const std::int32_t period = chart.Period;
  const PageGeometry& page = input.Page;
  const PageRect rect = PageRectangle(page);

  // The range in date order, whichever picker holds the earlier date.
  std::int32_t first_bar = 0;
  std::int32_t last_bar = 0;
  // min and max let the pickers come in either order; each date maps to the bar at or before it.
  data.IndexAtOrBeforeDate(period, std::min(input.FirstDate, input.LastDate), first_bar);
  data.IndexAtOrBeforeDate(period, std::max(input.FirstDate, input.LastDate), last_bar);

  // The title is bold and centred across the margins, in the band from HeaderMargin down to
  // TopMargin.
  surface.SetFont(kPageTitlePoints, true);
  surface.TextBox(input.PageName, page.LeftMargin, page.HeaderMargin,
                  page.Width - page.LeftMargin - page.RightMargin, page.TopMargin - page.HeaderMargin,
                  PageAlign::Center);

  // The price pane.
  PrintPaneLayout& price = result.PricePane;
  TakePageRect(price, rect);
  // The price pane ends at 79% of the rectangle's bottom coordinate and the volume pane starts at
  // 80%, leaving a small gap: with Bottom 15000 the two edges are 11850 and 12000.
  price.Bottom = WholeOf(rect.Bottom * 0.79);
  price.Height = price.Bottom - price.Top;
  // The labels sit 50 twips right of the frame, inside the 1000 twips that PageRectangle kept
  // free.
  price.LabelX = page.Width - page.RightMargin - 950;
  price.FirstBar = first_bar;
  price.LastBar = last_bar;
  if (!data.GetMinAndMax(period, first_bar, last_bar, price.AxisMin, price.AxisMax).ok()) return fail(440);
  ChooseScale(price, chart.ExponentialPrice, kPriceLines, steps);
  const bool price_scaled = SetScale(price);
  // Each bar gets an equal share of the width: 9000 twips over bars 0 to 99 gives 90 twips.
  price.BarPitch = static_cast<float>(price.Width) / static_cast<float>(last_bar - first_bar + 1);
  price.IsPricePane = true;
  price.ShowMinorLines = chart.ShowMinXGrid;
  DrawPrintFrame(surface, price);
  // Without a scale only the frame is printed, since the bars, scale, time axis, trend lines and
  // labels all place themselves through Scale.
  if (price_scaled) {
    if (chart.ShowHLC) {
      if (!PrintHLCBars(surface, price, data, period)) return fail(590);
    } else if (!PrintCloseLine(surface, price, data, period)) {
      return fail(610);
    }
    PrintPriceScale(surface, price, chart.ShowXGrid);
    if (chart.ShowYGrid && !PrintTimeAxis(surface, price, data, period, true)) return fail(650);
    // Trend-line failures show their own box and do not fail the page.
    PlotTrendlines(surface, price, data, period, input.TrendLines, services.Presenter);
    PrintTextLabels(surface, price, data, period, services.Labels, input.LabelSet);
  }

  // The volume pane, on the same bars.
  PrintPaneLayout& volume = result.VolumePane;
  // The copy carries the price pane's bars and pitch. Its edges, range and scale are then set
  // anew, and Scale is zeroed so the volume pane never keeps the price pane's value when its range
  // is rejected.
  volume = price;
  TakePageRect(volume, rect);
  volume.Top = WholeOf(rect.Bottom * 0.8);
  volume.Height = volume.Bottom - volume.Top;
  volume.LabelX = page.Width - page.RightMargin - 950;
  volume.Scale = 0;
  if (!data.GetMinAndMaxVolume(period, first_bar, last_bar, volume.AxisMin, volume.AxisMax).ok())
    return fail(730);
  // Its labels carry no decimals, so its lines stand on whole volumes: a line of 2,5 would
  // read "2". Volumes are not on the exponential scale, whose ten plain steps (of 1,1 for
  // volumes up to 11) would name values their lines do not have.
  ChooseScale(volume, false, kVolumeLines, steps, AxisValues::Whole);
  const bool volume_scaled = SetScale(volume);
  volume.IsPricePane = false;
  volume.ShowMinorLines = false;
  DrawPrintFrame(surface, volume);
  if (volume_scaled) {
    if (!PrintVolumeBars(surface, volume, data, period)) return fail(860);
    PrintPriceScale(surface, volume, chart.ShowXGrid);
    // The volume pane's time axis draws only the lines; their labels stand in the price pane.
    if (chart.ShowYGrid && !PrintTimeAxis(surface, volume, data, period, false)) return fail(890);
  }
  return result;
}

}  // namespace pk
