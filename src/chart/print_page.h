// The printed chart page: the current chart's object over a date range on one page — a
// title, a price pane with its scale, time axis, trend lines and text labels, and a volume
// pane beneath — drawn on a page surface in twips. No colour and no overlay of the chart
// window is printed; the volume pane is printed whether or not the chart shows one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_settings.h"
#include "chart/label_library.h"
#include "chart/page_surface.h"
#include "chart/scale_steps.h"
#include "core/price_bar.h"
#include "core/price_data.h"
#include "core/trend_line.h"
#include "platform/message_presenter.h"

namespace pk {

// One printed pane, in twips. A bar i lies at x = Left + (i - FirstBar) x BarPitch, a value
// v at y = Bottom - (v - AxisMin) x Scale.
struct PrintPaneLayout {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
  std::int32_t Width = 0;     // Right - Left
  std::int32_t Height = 0;    // Bottom - Top
  std::int32_t LabelX = 0;    // x of the scale labels, right of the pane
  float BarPitch = 0;         // twips per bar
  float Scale = 0;            // twips per unit of price (or volume)
  std::int32_t FirstBar = 0;  // first printed bar of the series of the chart's period
  std::int32_t LastBar = 0;
  float AxisMin = 0;  // value at Bottom
  float AxisMax = 0;  // value at Top
  float Step = 0;     // value between two major scale lines
  std::int32_t StepCount = 0;
  std::int32_t MinorCount = 0;  // minor divisions per major step
  bool ShowMinorLines = false;
  bool IsPricePane = false;  // labels with the step's decimals, two or more (true), or none
  bool operator==(const PrintPaneLayout&) const = default;
};

double PaneX(const PrintPaneLayout& pane, double bar);
double PaneY(const PrintPaneLayout& pane, double value);

inline constexpr std::int32_t kPageHeaderMargin = 720;  // top of the title band, twips
inline constexpr double kPageTitlePoints = 12;
inline constexpr double kPageLabelPoints = 8;

// The paper and its margins in twips, as the printer's page layout gives them.
struct PageGeometry {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t LeftMargin = 0;
  std::int32_t TopMargin = 0;
  std::int32_t RightMargin = 0;
  std::int32_t BottomMargin = 0;
  std::int32_t HeaderMargin = kPageHeaderMargin;
};

// The page rectangle: the margins, less 1000 twips on the right for the scale labels.
struct PageRect {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};
PageRect PageRectangle(const PageGeometry& page);

// What the page reads of the chart's settings.
struct PrintChartOptions {
  std::int32_t Period = kPeriodDay;  // the series code of every lookup
  bool ShowHLC = false;              // bars; false: a close line
  bool ShowXGrid = false;            // horizontal grid lines
  bool ShowMinXGrid = false;         // and their minor lines, in the price pane
  bool ShowYGrid = false;            // the time axis
  bool ExponentialPrice = false;     // ten plain steps between the lowest and highest value
};
PrintChartOptions PrintOptionsOf(const ChartSettings& chart);

struct PrintPageInput {
  std::string PageName;                        // the current chart window's caption
  PriceSeries DailyBars = EmptyPriceSeries();  // a copy of ActivePrices
  std::int32_t ObjectIndex = 0;                // CurrentObjectIndex
  PrintChartOptions Chart;
  std::vector<TrendLine> TrendLines;  // the chart's lines of its period: element k is slot k + 1
  std::int32_t LabelSet = 0;          // the chart's label-set handle, 0 for none
  double FirstDate = 0;               // the printed range, in either order
  double LastDate = 0;
  PageGeometry Page;
};

struct PrintPageServices {
  MessagePresenter* Presenter = nullptr;  // the error boxes; none: not shown
  const ChartLabels* Labels = nullptr;    // the chart label library; none: no text labels
  const ScaleStepTable* Steps = nullptr;  // none: a table of our own
};

// The page's price data: the daily bars with their weekly and monthly series, the name and
// the object index.
CPriceData MakePagePriceData(const PrintPageInput& input);

// The date pickers of a build that resets them: both range over the whole days of the
// first and the last bar of the period series; their values are the whole days of the
// chart's first and last visible bars.
struct PrintPickerDates {
  double RangeFirst = 0;
  double RangeLast = 0;
  double First = 0;
  double Last = 0;
  bool operator==(const PrintPickerDates&) const = default;
};
struct PrintPickerResult {
  std::optional<PrintPickerDates> Dates;
  int FailedStep = 0;  // the build's step that failed, when there are no dates
};
PrintPickerResult ResetPrintDates(const CPriceData& data, std::int32_t period, std::int32_t first_visible_bar,
                                  std::int32_t last_visible_bar);

// The trimmed page name + " - " + the application title.
std::string PageDocumentName(std::string_view page_name);

// The page builder's error box: "modPrint - CreatePage - " + the failing step, OK only,
// titled with the application title and not translated.
std::string CreatePageErrorText(int step);
void ShowCreatePageError(MessagePresenter* presenter, int step);
// PlotTrendlines' own box: "modPrint, PlotTrendlines - " + the failing step.
std::string PlotTrendlinesErrorText(int step);

struct PrintPageResult {
  int FailedStep = 0;  // 0 when the page was drawn whole; otherwise its box was shown
  PrintPaneLayout PricePane;
  PrintPaneLayout VolumePane;
  bool ok() const { return FailedStep == 0; }
};

// Draws the page for the input's range (the earlier date first) on the surface. A pane
// whose value range is empty is drawn as its frame only.
PrintPageResult DrawPrintPage(const PrintPageInput& input, const CPriceData& data, PageSurface& surface,
                              const PrintPageServices& services);

// The drawing routines of one pane. Each returns false when a bar of the pane could not be
// read (nothing more of the routine is drawn).
void DrawPrintFrame(PageSurface& surface, const PrintPaneLayout& pane);
// Bars FirstBar..LastBar as filled boxes from the high to the low, half a pitch wide.
bool PrintHLCBars(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                  std::int32_t period);
// Bars FirstBar..LastBar as filled boxes from the pane's bottom to the volume.
bool PrintVolumeBars(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                     std::int32_t period);
// The close line from bar FirstBar (at Left) through bar FirstBar + 1 to LastBar; nothing
// when the series has no bar after FirstBar.
bool PrintCloseLine(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                    std::int32_t period);
// Grid lines (with `show_grid`) and labels at the major positions between the ends.
void PrintPriceScale(PageSurface& surface, const PrintPaneLayout& pane, bool show_grid);
// Vertical lines where the month (day period), half-year (week) or year (month) changes,
// with their labels when `labels` is set.
bool PrintTimeAxis(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                   std::int32_t period, bool labels);
// The lines in use, clipped to the pane. A failing line shows PlotTrendlines' box and ends
// the routine; the failing step comes back (0 when all were drawn).
int PlotTrendlines(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                   std::int32_t period, const std::vector<TrendLine>& lines, MessagePresenter* presenter);
// The set's labels whose bar is printed and whose text ends left of Right.
void PrintTextLabels(PageSurface& surface, const PrintPaneLayout& pane, const CPriceData& data,
                     std::int32_t period, const ChartLabels* labels, std::int32_t set);

}  // namespace pk
