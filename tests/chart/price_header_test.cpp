// The price pane's header in narrow and wide panes: it wraps between whole items onto the
// lines the pane's width needs, every text ending inside the pane and covering no other,
// with the frame and plot below its last line; in either language, with and without colour
// signalling, with the recording surface's lines and taller ones. It begins with the window's
// whole caption, for an object name as long as the catalogue keeps and each period.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_settings.h"
#include "chart/chart_style.h"
#include "chart/chart_view.h"
#include "chart/legend_item.h"
#include "chart/price_pane.h"
#include "chart/recording_surface.h"
#include "core/catalogue.h"
#include "core/text_codec.h"
#include "support/drawn_texts.h"
#include "support/price_walk.h"

namespace pk {
namespace {

constexpr int kBars = 200;
constexpr DrawColor kAxis = 0x100005, kBuy = 0x008000, kSell = 0x0000FF;

PriceSeries Prices() {
  return test::WavingIndexBars(kBars, 0);
}

struct HeaderCase {
  int width;    // the pane's right edge
  int extra;    // pixels added to each line
  bool signal;  // colour signalling on
  int language;
};

std::vector<HeaderCase> Cases() {
  std::vector<HeaderCase> cases;
  for (const int width : {200, 260, 325, 400, 520, 650, 900})
    for (const int extra : {0, 2, 4})
      for (const bool signal : {false, true})
        for (const int language : {int(kSwedish), int(kEnglish)})
          cases.push_back({width, extra, signal, language});
  return cases;
}

class PriceHeaderWrap : public testing::TestWithParam<HeaderCase> {
 protected:
  PriceHeaderWrap() : surface(GetParam().extra) {
    language.CurrentLanguage = GetParam().language;
    const bool english = GetParam().language == kEnglish;
    style.Caption = english ? "Allmänt index - Day " : "Allmänt index - Dag ";
    style.ShowHLC = style.ShowXGrid = style.ShowYGrid = kFlagTrue;
    style.AxisColor = kAxis;
    style.LastCloseText = "26012,5";
    style.PerformanceYear = "12,50 %";
    style.PerformanceMonth = "-4,05 %";
    style.PerformanceWeek = "0,75 %";
    style.PerformanceDay = "-0,25 %";
    if (GetParam().signal) {
      style.ShowSignalColor = kFlagTrue;
      style.SignalColorBuy = kBuy;
      style.SignalColorSell = kSell;
      style.ColorSignallingIndicator = "Moving Average";
      data.ColorSignalFlags.assign(kBars + 1, kFlagTrue);
    }
    data.ChartSeries = Prices();
    env.ScaleSteps = &steps;
    env.Language = &language;
    env.Parameters = &parameters;
  }

  // The items the header shows, each of which must stand whole in one printed text.
  std::vector<std::string> Items() const {
    const bool english = GetParam().language == kEnglish;
    std::vector<std::string> items{std::string(english ? "Allmänt index - Day" : "Allmänt index - Dag"),
                                   "(" + DateToIsoText(data.ChartSeries[view.First].Date) + "--" +
                                       DateToIsoText(data.ChartSeries[plot.LastDrawn].Date) + ")",
                                   english ? "Last:26012,50" : "Senast:26012,50",
                                   "1Y: 12,50 %",
                                   "1M: -4,05 %",
                                   "1W: 0,75 %",
                                   "1D: -0,25 %"};
    if (GetParam().signal) {
      items.push_back("Signal: Moving Average");
      items.push_back(english ? "Buy" : "Köp");
      items.push_back(english ? "Sell" : "Sälj");
    }
    return items;
  }

  test::TallLines surface;
  LanguageState language;
  ChartStyle style;
  ChartData data;
  ChartView view{1, 0, 2, 1, 1};
  ScaleStepTable steps = InitScaleSteps();
  ParameterSet parameters;
  PricePaneEnvironment env;
  PricePlotState plot;
};

TEST_P(PriceHeaderWrap, WrapsBetweenWholeItemsInsideThePane) {
  const HeaderCase& c = GetParam();
  const PaneRect pane{1, 400, 400, c.width};
  ShowLastBars(pane, view, kBars);
  DrawPricePane(surface, pane, data, style, view, env, plot);
  const int line_height = ChartLineHeight(surface);

  const std::vector<test::DrawnText> texts = test::DrawnTexts(surface);
  for (const std::string& fault : test::CutOrCoveredTexts(texts)) ADD_FAILURE() << fault;

  // The header: the texts above the frame's top line, which stands below the last of them.
  std::vector<test::DrawnText> header;
  double bottom = 0;
  for (const test::DrawnText& t : texts)
    if (t.top < plot.PlotTop) {
      header.push_back(t);
      bottom = std::max(bottom, t.bottom);
    }
  EXPECT_LE(bottom, plot.PlotTop);
  const int lines = static_cast<int>(std::lround((bottom - pane.Bottom + pane.Height) / line_height));
  EXPECT_EQ(plot.PlotTop - plot.PaneTop, 16 + (lines - 1) * line_height);
  EXPECT_EQ(plot.PlotHeight, plot.PlotBottom - plot.PlotTop);
  if (c.width == 900) {
    EXPECT_EQ(lines, 1) << "where one line holds it, one line";
  }
  if (c.width <= 400) {
    EXPECT_GT(lines, 1);
  }

  for (const std::string& item : Items()) {
    int found = 0;
    for (const test::DrawnText& t : header) found += t.text.find(item) != std::string::npos ? 1 : 0;
    EXPECT_EQ(found, 1) << "\"" << item << "\" whole in one text";
  }
  const auto colour_of = [&](const std::string& word) -> DrawColor {
    for (const RecordedDraw& d : surface.Ops())
      if (d.Op == SurfaceOp::Text && d.Y1 < plot.PlotTop && d.Text.rfind(word, 0) == 0)
        return d.Pen.ForeColor;
    return -1;
  };
  if (c.signal) {
    const bool english = c.language == kEnglish;
    EXPECT_EQ(colour_of(english ? "Buy" : "Köp"), kBuy);
    EXPECT_EQ(colour_of(english ? "Sell" : "Sälj"), kSell);
  }
  EXPECT_EQ(colour_of("Allmänt"), kAxis);
}

INSTANTIATE_TEST_SUITE_P(Panes, PriceHeaderWrap, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<HeaderCase>& info) {
                           const HeaderCase& c = info.param;
                           return "width" + std::to_string(c.width) + "_lines" +
                                  std::to_string(11 + c.extra) + (c.signal ? "_signal" : "") +
                                  (c.language == kEnglish ? "_english" : "_swedish");
                         });

// An object name as the catalogue keeps it (a field of 20 characters), a period, a language.
struct CaptionCase {
  const char* name;
  const char* label;  // the case's name
  int period;
  int language;
};

std::vector<CaptionCase> CaptionCases() {
  std::vector<CaptionCase> cases;
  const std::pair<const char*, const char*> names[] = {
      {"Allmänt index", "index"}, {"Västmanlands Möbel B", "words20"}, {"Värmlandsskogsbruket", "word20"}};
  for (const auto& [name, label] : names)
    for (const int period : {1, 2, 3})
      for (const int language : {int(kSwedish), int(kEnglish)})
        cases.push_back({name, label, period, language});
  return cases;
}

class HeaderCaption : public testing::TestWithParam<CaptionCase> {};

// The chart window's caption goes into the style as the window shows it, and the header
// prints it whole, in a pane of the chart window's least width and in a wide one.
TEST_P(HeaderCaption, BeginsWithTheWholeCaption) {
  const CaptionCase& c = GetParam();
  LanguageState language;
  language.CurrentLanguage = c.language;
  const std::string caption =
      ChartCaption(CaptionObjectName(FixedText(c.name, kFixedNameLength), language), c.period, language)
          .value();
  ChartSettings chart;
  chart.ShowHLC = true;
  chart.AxisColor = kAxis;
  const PriceSeries bars = Prices();
  const ChartStyle style = BuildChartStyle(chart, caption, bars, {"-0,25 %", "0,75 %", "-4,05 %", "12,50 %"});
  ChartData data;
  data.ChartSeries = bars;
  const ScaleStepTable steps = InitScaleSteps();
  const ParameterSet parameters;
  PricePaneEnvironment env;
  env.ScaleSteps = &steps;
  env.Language = &language;
  env.Parameters = &parameters;
  for (const int width : {325, 900}) {
    SCOPED_TRACE(testing::Message() << caption << ", pane " << width);
    RecordingSurface surface;
    const PaneRect pane{1, 400, 400, width};
    ChartView view{1, 0, 2, 1, c.period};
    ShowLastBars(pane, view, kBars);
    PricePlotState plot;
    DrawPricePane(surface, pane, data, style, view, env, plot);
    const std::vector<test::DrawnText> texts = test::DrawnTexts(surface);
    for (const std::string& fault : test::CutOrCoveredTexts(texts)) ADD_FAILURE() << fault;
    const std::string fault = test::CaptionFault(texts, plot.PlotTop, caption);
    EXPECT_TRUE(fault.empty()) << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, HeaderCaption, testing::ValuesIn(CaptionCases()),
                         [](const testing::TestParamInfo<CaptionCase>& info) {
                           return std::string(info.param.label) + "_period" +
                                  std::to_string(info.param.period) +
                                  (info.param.language == kEnglish ? "_english" : "_swedish");
                         });

}  // namespace
}  // namespace pk
