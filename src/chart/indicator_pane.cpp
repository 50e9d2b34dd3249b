// The computation of one indicator pane: the 22 indicator rows with their lines, scales,
// level lines and legends.
#include "chart/indicator_pane.h"

#include <string>
#include <string_view>

#include "chart/chart_settings.h"
#include "core/basic_conversions.h"
#include "core/translation.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"

namespace pk {

namespace {

// One pane's computation in progress.
struct PaneJob {
  const PriceSeries& bars;
  std::int32_t n;
  const ParameterSet& p;
  const IndicatorContext& context;
  const LanguageState& language;
  std::int32_t period;
  ChartLine& line1;
  ChartLine& line2;
  IndicatorPaneStyle& style;

  std::string Tr(std::string_view text) const { return TranslateText(text, language); }

  // <t, L>: the text, the length in the Str form (with its leading blank), " " and "dagar".
  std::string Legend(std::string_view text, std::int32_t length) const {
    return std::string(text) + Str(length) + " " + Tr("dagar");
  }
  // <MAV t, L>: "MAV ", "av", then <t, L>.
  std::string MavLegend(std::string_view text, std::int32_t length) const {
    return "MAV " + Tr("av") + Legend(text, length);
  }

  // The close averaged over `length` bars, exponential or simple, into `out`.
  void CloseAverage(bool exponential, std::int32_t length, ChartLine& out) const {
    std::int32_t count = n;
    if (exponential) {
      EmaOfClose(bars, out, length, count);
    } else {
      SmaOfClose(bars, out, length, count, context);
    }
  }
  // Line 2 := the exponential average of line 1 over `length` bars.
  void AverageOfLine1(std::int32_t length) const { EmaOfSeries(line1, line2, length, n); }

  // A free-scaled pane without level lines.
  void FreeScale(bool scale_values) const {
    style.FixedScale = kFlagFalse;
    style.ShowLevel1 = kFlagFalse;
    style.ShowLevel2 = kFlagFalse;
    style.ShowScaleValues = ToFlag(scale_values);
  }
  // An oscillator bounded by 0 and 100, with its two signal levels.
  void PercentScale(std::int32_t lower, std::int32_t upper) const {
    style.FixedScale = kFlagTrue;
    style.ScaleMin = 0;
    style.ScaleMax = 100;
    style.Level1 = lower;
    style.Level2 = upper;
    style.ShowLevel1 = kFlagTrue;
    style.ShowLevel2 = kFlagTrue;
    style.ShowScaleValues = kFlagTrue;
  }
  // Line 2 as the average of line 1 when its plot flag is set; its legend in every case.
  void OptionalAverage(std::int32_t length, Flag16 plot, std::string legend2) const {
    if (plot != 0) {
      AverageOfLine1(length);
      style.ShowLine2 = kFlagTrue;
    }
    style.Legend2 = std::move(legend2);
  }
  // Rows with one line or a plain average: free scale, no levels, scale values shown.
  void SimplePane(std::string legend1) const {
    FreeScale(true);
    style.Legend1 = std::move(legend1);
  }
};

struct PaneRow {
  const char* name;
  void (*run)(PaneJob&);
};

// In the order the names are matched; a name that matches none selects no row.
const PaneRow kPaneRows[] = {
    {"Moving Average",
     [](PaneJob& j) {
       const bool exponential = j.p.MAVUseExp != 0;
       const char* kind = exponential ? "Exponential Moving Average" : "Simple Moving Average";
       j.CloseAverage(exponential, j.p.MAV1, j.line1);
       j.style.Legend1 = j.Legend(kind, j.p.MAV1);
       if (j.p.MAVNbr != 1) {
         j.CloseAverage(exponential, j.p.MAV2, j.line2);
         j.style.ShowLine2 = kFlagTrue;
         j.style.Legend2 = j.Legend(kind, j.p.MAV2);
       }
       j.FreeScale(true);
     }},
    {"MACD",
     [](PaneJob& j) {
       CalcMACD(j.bars, j.line1, j.line2, j.n, j.context);
       j.style.ShowLine2 = ToFlag(j.p.MACDMAV != 0);
       j.style.Legend1 = "MACD";
       j.style.Legend2 = "MACD Signal";
       j.FreeScale(true);
     }},
    {"Momentum",
     [](PaneJob& j) {
       CalcMomentum(j.bars, j.line1, j.p.MOM, j.n, j.context);
       j.OptionalAverage(j.p.MAVMOM, j.p.PlotMOMandMAV, j.MavLegend(" Momentum ", j.p.MAVMOM));
       j.style.Legend1 = j.Legend("Momentum ", j.p.MOM);
       j.FreeScale(false);
       j.style.Level1 = 100;
       j.style.ShowLevel1 = kFlagTrue;
     }},
    {"Money Flow Index",
     [](PaneJob& j) {
       CalcMFI(j.bars, j.line1, j.p.MFILength, j.n, j.context);
       // The average is always computed; MFIShowMAV only decides whether it is drawn.
       j.AverageOfLine1(j.p.MAVMFI);
       j.style.ShowLine2 = ToFlag(j.p.MFIShowMAV != 0);
       j.style.Legend1 = j.Legend("MFI ", j.p.MFILength);
       j.style.Legend2 = j.MavLegend(" MFI ", j.p.MAVMFI);
       j.PercentScale(j.p.MFILowerSignalLevel, j.p.MFIUpperSignalLevel);
     }},
    {"Price Oscillator",
     [](PaneJob& j) {
       const bool exponential = j.p.OSCMAVExp != 0;
       j.CloseAverage(exponential, j.p.PRIOSC1, j.line1);
       j.CloseAverage(exponential, j.p.PRIOSC2, j.line2);
       j.style.ShowLine2 = kFlagTrue;
       j.style.Legend1 = j.Legend("Price Oscillator ", j.p.PRIOSC1);
       j.style.Legend2 = j.Legend("Price Oscillator ", j.p.PRIOSC2);
       j.FreeScale(true);
     }},
    {"Relative Strength Index",
     [](PaneJob& j) {
       CalcRSI(j.bars, j.line1, j.p.RSI, j.n, j.context);
       j.OptionalAverage(j.p.MAVRSI, j.p.PlotRSIandMAV, j.MavLegend(" RSI ", j.p.MAVRSI));
       j.style.Legend1 = j.Legend("RSI ", j.p.RSI);
       j.PercentScale(j.p.RSILowerSignalLevel, j.p.RSIUpperSignalLevel);
     }},
    {"Stochastic",
     [](PaneJob& j) {
       CalcStochastic(j.bars, j.line1, j.p.STO, j.n, j.context, j.p.STOSlowing);
       j.OptionalAverage(j.p.MAVSTO, j.p.PlotSTOandMAV, j.MavLegend(" STO ", j.p.MAVSTO));
       j.style.Legend1 = j.Legend("STO ", j.p.STO);
       j.PercentScale(j.p.STOLowerSignalLevel, j.p.STOUpperSignalLevel);
     }},
    {"Accumulation/Distribution",
     [](PaneJob& j) {
       CalcAccumDist(j.bars, j.line1, j.n, j.context);
       j.SimplePane("Accumulation/Distribution");
     }},
    {"Average True Range",
     [](PaneJob& j) {
       CalcATR(j.bars, j.line1, j.p.AverageTrueRangeLength, j.n, j.context);
       j.SimplePane("Average True Range");
     }},
    {"Chaikin Oscillator",
     [](PaneJob& j) {
       CalcChaikinOsc(j.bars, j.line1, j.n, j.context);
       j.SimplePane("Chaikin Oscillator");
     }},
    {"Chaikin's Volatility",
     [](PaneJob& j) {
       CalcChaikinVolatility(j.bars, j.line1, j.p.ChaikinsVolatility, j.p.ChaikinsVolatilityROC, j.n,
                             j.context);
       j.SimplePane("Chaikin's Volatility");
     }},
    {"Detrended Price Oscillator",
     [](PaneJob& j) {
       CalcDPO(j.bars, j.line1, j.p.DetrendedPriceOscillatorLength, j.n, j.context);
       j.SimplePane("Detrended Price Oscillator");
     }},
    {"Ease Of Movement",
     [](PaneJob& j) {
       CalcEaseOfMovement(j.bars, j.line1, j.p.EaseOfMovementLength, j.n, j.context);
       j.SimplePane(j.Legend("Ease Of Movement ", j.p.EaseOfMovementLength));
       j.OptionalAverage(j.p.EaseOfMovementMAVLength, j.p.PlotEaseOfMovementAndMAV,
                         j.MavLegend(" Ease Of Movement ", j.p.EaseOfMovementMAVLength));
     }},
    {"Negative Volume Index",
     [](PaneJob& j) {
       CalcNVI(j.bars, j.line1, j.n, j.context);
       j.SimplePane("Negative Volume Index");
       j.OptionalAverage(j.p.NegativeVolumeMAVLength, j.p.PlotNegativeVolumeAndMAV,
                         j.MavLegend(" Negative Volume Index ", j.p.NegativeVolumeMAVLength));
     }},
    {"On Balance Volume",
     [](PaneJob& j) {
       CalcOBV(j.bars, j.line1, j.n);
       j.SimplePane("On Balance Volume");
     }},
    {"Positive Volume Index",
     [](PaneJob& j) {
       CalcPVI(j.bars, j.line1, j.n, j.context);
       j.SimplePane("Positive Volume Index");
       j.OptionalAverage(j.p.PositiveVolumeMAVLength, j.p.PlotPositiveVolumeAndMAV,
                         j.MavLegend(" Positive Volume Index ", j.p.PositiveVolumeMAVLength));
     }},
    {"Rate-Of-Change",
     [](PaneJob& j) {
       CalcPriceROC(j.bars, j.line1, j.p.RateOfChangeLength, j.n, j.context);
       j.SimplePane(j.Legend("Rate-Of-Change ", j.p.RateOfChangeLength));
       j.OptionalAverage(j.p.RateOfChangeMAVLength, j.p.PlotRateOfChangeAndMAV,
                         j.MavLegend(" Rate-Of-Change ", j.p.RateOfChangeMAVLength));
     }},
    {"Standard Deviation",
     [](PaneJob& j) {
       CalcLogReturnStdDev(j.bars, j.line1, j.p.StandardDeviationLength, j.n, j.context);
       j.SimplePane(j.Legend("Standard Deviation ", j.p.StandardDeviationLength));
       j.OptionalAverage(j.p.StandardDeviationMAVLength, j.p.PlotStandardDeviationAndMAV,
                         j.MavLegend(" Standard Deviation ", j.p.StandardDeviationMAVLength));
     }},
    {"Volatilitet",
     [](PaneJob& j) {
       CalcVolatility(j.bars, j.line1, j.p, j.period, j.context);
       // The indicator's own name is translated here, unlike the other legends.
       const std::string name = j.Tr("Volatilitet");
       j.SimplePane(name + " " + Str(j.p.Volatility) + " " + j.Tr("dagar"));
       j.OptionalAverage(
           j.p.VolatilityMAVLength, j.p.PlotVolatilityAndMAV,
           "MAV " + j.Tr("av") + " " + name + " " + Str(j.p.VolatilityMAVLength) + " " + j.Tr("dagar"));
     }},
    {"TRIX",
     [](PaneJob& j) {
       CalcTRIX(j.bars, j.line1, j.p.TRIXLength, j.n, j.context);
       j.SimplePane(j.Legend("TRIX ", j.p.TRIXLength));
       // The chart's TRIX signal line is exponential (colour signalling uses a simple one).
       j.OptionalAverage(j.p.TRIXMAVLength, j.p.PlotTRIXAndMAV, j.MavLegend(" TRIX ", j.p.TRIXMAVLength));
     }},
    {"Volume Oscillator",
     [](PaneJob& j) {
       CalcVolumeOscillator(j.bars, j.line1, j.p.VolumeOscillatorMAV1Length, j.p.VolumeOscillatorMAV2Length,
                            j.n);
       j.SimplePane("Volume Oscillator");
     }},
    {"Volume Rate-Of-Change",
     [](PaneJob& j) {
       CalcVolumeROC(j.bars, j.line1, j.p.VolumeRateOfChangeLength, j.n, j.context);
       j.SimplePane("Volume Rate-Of-Change");
     }},
};

}  // namespace

Status CalcIndicatorPane(int pane, const ChartSettings& chart, const ParameterSet& parameters,
                         const IndicatorContext& context, const LanguageState& language, ChartData& data) {
  if (pane != 1 && pane != 2)
    return Status(ErrorCode::InvalidArgument, "indicator pane " + std::to_string(pane) + " does not exist");

  const std::int32_t n = BarCount(data.ChartPeriodBars);
  IndicatorLinePair& lines = data.Lines(pane);
  lines.Line1.assign(static_cast<size_t>(n) + 1, 0.0f);
  lines.Line2.assign(static_cast<size_t>(n) + 1, 0.0f);

  IndicatorPaneStyle& style = data.PaneStyle(pane);
  const std::string& stored_name = pane == 1 ? chart.Indicator1 : chart.Indicator2;
  style.ShowLine2 = kFlagFalse;
  style.Legend2.clear();

  PaneJob job{data.ChartPeriodBars, n,           parameters,  context, language,
              chart.Period,         lines.Line1, lines.Line2, style};
  const std::string wanted = job.Tr(stored_name);
  for (const PaneRow& row : kPaneRows) {
    if (job.Tr(row.name) == wanted) {
      row.run(job);
      break;
    }
  }

  style.ShowLine1 = kFlagTrue;
  style.Line1Color = chart.Serie1Color;
  style.Line2Color = chart.Serie2Color;
  style.GridColor = chart.GridColor;
  style.AxisColor = chart.AxisColor;
  style.DrawAreaColor = chart.DrawAreaColor;
  return Status::Ok();
}

}  // namespace pk
