// The optimiser's run: inputs, checks, the date mapping and the ten method loops.
#include "backtest/optimizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/basic_conversions.h"
#include "core/number_text.h"
#include "core/validators.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"
#include "indicators/moving_averages.h"
#include "indicators/price_indicators.h"
#include "indicators/signal_builders.h"
#include "indicators/volatility_indicators.h"
#include "indicators/volume_indicators.h"

namespace pk {
namespace {

using P = ParameterSet;

constexpr std::int32_t kMinLength = 2;
constexpr std::int32_t kMaxLength = 500;
constexpr std::int32_t kMinStep = 1;
constexpr std::int32_t kMaxStep = 10;

// Takes the indicators' too-few-prices messages: counts them, so a loop knows that a
// length was refused, and keeps each distinct text once, in the order first raised.
class MessageSink final : public MessagePresenter {
 public:
  int Show(const MessageRequest& request) override {
    ++raised_;
    if (std::find(texts_.begin(), texts_.end(), request.text) == texts_.end()) texts_.push_back(request.text);
    return kAnswerOk;
  }
  int raised() const { return raised_; }
  std::vector<std::string> Take() { return std::move(texts_); }

 private:
  int raised_ = 0;
  std::vector<std::string> texts_;
};

// The frame every loop shares: the work arrays, the progress, the figures of each
// combination and its row.
class Frame {
 public:
  Frame(const OptimizeLoop& loop, std::int64_t total, bool raise_start = true)
      : loop_(loop),
        total_(total),
        count_(BarCount(loop.Prices)),
        ctx_(ChartContext(Messenger{&sink_, loop.Language})) {
    start_ = raise_start ? std::max(loop.StartIndex, 2) : loop.StartIndex;
    no_signals_.assign(static_cast<std::size_t>(count_) + 1, kSignalNone);
  }

  int count() const { return count_; }
  const PriceSeries& prices() const { return loop_.Prices; }
  const IndicatorContext& ctx() const { return ctx_; }
  const P& options() const { return loop_.Options; }
  const OptimizeRanges& ranges() const { return loop_.Ranges; }

  // Marks where a computation starts; Refused() tells whether an indicator refused since.
  int Mark() const { return sink_.raised(); }
  bool RefusedSince(int mark) const { return sink_.raised() != mark; }

  // Reports the progress before the next combination.
  void Next() {
    ++k_;
    Report(total_ > 0 ? static_cast<int>(std::floor(static_cast<double>(k_) / total_ * 100.0)) : 0);
  }
  void Report(int percent) const {
    if (loop_.Progress) loop_.Progress(percent);
  }

  // Trades the signals (none when refused) and appends the row.
  void Row(std::int32_t p1, std::int32_t p2, std::int32_t p3, const Result<SignalArray>& states,
           bool refused) {
    OptimizeFigures figures;
    const SignalArray& s = (refused || !states.ok()) ? no_signals_ : *states;
    SimulateOptimizeTrades(start_, loop_.EndIndex, s, figures, loop_.Prices, loop_.Commission);
    figures.Result -= 1.0f;
    AddOptimizeResult(result_.Rows, p1, p2, p3, figures);
  }

  OptimizeLoopResult Finish() {
    Report(100);
    result_.Messages = sink_.Take();
    return std::move(result_);
  }

 private:
  const OptimizeLoop& loop_;
  const std::int64_t total_;
  const int count_;
  MessageSink sink_;
  const IndicatorContext ctx_;
  std::int32_t start_ = 0;
  std::int64_t k_ = 0;
  SignalArray no_signals_;
  OptimizeLoopResult result_;
};

std::int64_t RangeSize(const OptimizeRanges& r, int k) {
  return (static_cast<std::int64_t>(r.Stop[k]) - r.Start[k]) / r.Step + 1;
}

bool On(Flag16 flag) {
  return flag != kFlagFalse;
}

// ---- the lines of the methods ----

// An average of the close over n bars: exponential or simple.
void AverageOfClose(const Frame& f, int n, bool exponential, IndicatorSeries& out) {
  int count = f.count();
  if (exponential) {
    SizeSeries(out, count);
    EmaOfClose(f.prices(), out, n, count);
  } else {
    SmaOfClose(f.prices(), out, n, count, f.ctx());
  }
}

void EmaLine(const Frame& f, const IndicatorSeries& in, int n, IndicatorSeries& out) {
  SizeSeries(out, f.count());
  EmaOfSeries(in, out, n, f.count());
}

void SmaLine(const Frame& f, const IndicatorSeries& in, int n, IndicatorSeries& out) {
  SmaOfSeries(in, out, n, f.count(), f.ctx());
}

// An indicator routine over the prices, into a series of zeros.
template <void (*Calc)(const PriceSeries&, IndicatorSeries&, int, int, const IndicatorContext&)>
void Line(const Frame& f, int n, IndicatorSeries& out) {
  SizeSeries(out, f.count());
  Calc(f.prices(), out, n, f.count(), f.ctx());
}

// ---- the two-parameter loops ----

enum class SecondRange {
  Full,                  // every P2 of the range
  RaisedToFirst,         // P2 starts at the first value of its range not below P1
  OnePassWithoutOption,  // without the option one pass per P1, row P2 = 0
  RowByOption,           // every P2, but the rows carry it only with the option
};

struct TwoLineMethod {
  void (*line1)(const Frame&, int p1, IndicatorSeries& out);
  void (*line2)(const Frame&, const IndicatorSeries& line1, int p2, IndicatorSeries& out);
  // Line 2 of the one pass without the option; null: a line of zeros.
  void (*line2_without_option)(const Frame&, const IndicatorSeries& line1, IndicatorSeries& out);
  Result<SignalArray> (*states)(const IndicatorSeries& line1, const IndicatorSeries& line2, int n, const P&);
  SecondRange second;
  Flag16 P::*option;
};

OptimizeLoopResult RunTwoLines(const OptimizeLoop& loop, const TwoLineMethod& m) {
  const OptimizeRanges& r = loop.Ranges;
  Frame f(loop, RangeSize(r, 0) * RangeSize(r, 1));
  const bool option = m.option != nullptr && On(loop.Options.*m.option);
  const bool one_pass = m.second == SecondRange::OnePassWithoutOption && !option;
  const bool row_p2 = !one_pass && (m.second != SecondRange::RowByOption || option);
  IndicatorSeries line1;
  IndicatorSeries line2;
  for (std::int32_t p1 = r.Start[0]; p1 <= r.Stop[0]; p1 += r.Step) {
    const int mark1 = f.Mark();
    m.line1(f, p1, line1);
    const bool refused1 = f.RefusedSince(mark1);
    std::int32_t p2 = r.Start[1];
    if (m.second == SecondRange::RaisedToFirst)
      while (p2 < p1) p2 += r.Step;
    for (; p2 <= r.Stop[1]; p2 += r.Step) {
      f.Next();
      const int mark2 = f.Mark();
      if (!one_pass)
        m.line2(f, line1, p2, line2);
      else if (m.line2_without_option)
        m.line2_without_option(f, line1, line2);
      else
        SizeSeries(line2, f.count());
      const bool refused = refused1 || f.RefusedSince(mark2);
      f.Row(p1, row_p2 ? p2 : 0, 0, m.states(line1, line2, f.count(), loop.Options), refused);
      if (one_pass) break;
    }
  }
  return f.Finish();
}

Result<SignalArray> Crossover(const IndicatorSeries& a, const IndicatorSeries& b, int n, const P&) {
  return SignalsFromCrossover(a, b, n);
}
Result<SignalArray> Trix(const IndicatorSeries& a, const IndicatorSeries& b, int n, const P&) {
  return SignalsTRIX(a, b, n);
}
Result<SignalArray> ZeroCrossOfEaseOfMovement(const IndicatorSeries& a, const IndicatorSeries& b, int n,
                                              const P& p) {
  return SignalsZeroCross(On(p.PlotEaseOfMovementAndMAV) ? b : a, n);
}
Result<SignalArray> ZeroCrossOfRateOfChange(const IndicatorSeries& a, const IndicatorSeries& b, int n,
                                            const P& p) {
  return SignalsZeroCross(On(p.PlotRateOfChangeAndMAV) ? b : a, n);
}

// Two averages of the close crossing, exponential when the option `Exponential` is set;
// the second never shorter than the first.
template <Flag16 P::*Exponential>
OptimizeLoopResult TwoAverages(const OptimizeLoop& loop) {
  constexpr auto first = [](const Frame& f, int n, IndicatorSeries& out) {
    AverageOfClose(f, n, On(f.options().*Exponential), out);
  };
  constexpr auto second = [](const Frame& f, const IndicatorSeries&, int n, IndicatorSeries& out) {
    AverageOfClose(f, n, On(f.options().*Exponential), out);
  };
  return RunTwoLines(loop, {first, second, nullptr, Crossover, SecondRange::RaisedToFirst, nullptr});
}

}  // namespace

OptimizeLoopResult OptimizeMAV(const OptimizeLoop& loop) {
  return TwoAverages<&P::MAVUseExp>(loop);
}

OptimizeLoopResult OptimizePriceOsc(const OptimizeLoop& loop) {
  return TwoAverages<&P::OSCMAVExp>(loop);
}

OptimizeLoopResult OptimizeMomentum(const OptimizeLoop& loop) {
  return RunTwoLines(loop, {Line<CalcMomentum>, EmaLine, nullptr,
                            [](const IndicatorSeries& a, const IndicatorSeries& b, int n, const P& p) {
                              return SignalsMomentum(a, b, n, p);
                            },
                            SecondRange::Full, nullptr});
}

OptimizeLoopResult OptimizeMFI(const OptimizeLoop& loop) {
  return RunTwoLines(loop, {Line<CalcMFI>, EmaLine, nullptr,
                            [](const IndicatorSeries& a, const IndicatorSeries& b, int n, const P& p) {
                              return SignalsMFI(a, b, n, p);
                            },
                            SecondRange::Full, nullptr});
}

OptimizeLoopResult OptimizeRSI(const OptimizeLoop& loop) {
  // Without its own option the signal reads the average when the RSI is drawn with it:
  // that average is then the one of the parameter set's length.
  const auto average_in_force = [](const Frame& f, const IndicatorSeries& rsi, IndicatorSeries& out) {
    if (On(f.options().PlotRSIandMAV))
      EmaLine(f, rsi, f.options().MAVRSI, out);
    else
      SizeSeries(out, f.count());
  };
  return RunTwoLines(loop, {Line<CalcRSI>, EmaLine, average_in_force,
                            [](const IndicatorSeries& a, const IndicatorSeries& b, int n, const P& p) {
                              return SignalsRSI(a, b, n, p);
                            },
                            SecondRange::OnePassWithoutOption, &P::RSISignalUseMAV});
}

OptimizeLoopResult OptimizeEaseOfMovement(const OptimizeLoop& loop) {
  return RunTwoLines(loop, {Line<CalcEaseOfMovement>, SmaLine, nullptr, ZeroCrossOfEaseOfMovement,
                            SecondRange::OnePassWithoutOption, &P::PlotEaseOfMovementAndMAV});
}

OptimizeLoopResult OptimizeRateOfChange(const OptimizeLoop& loop) {
  return RunTwoLines(loop, {Line<CalcPriceROC>, SmaLine, nullptr, ZeroCrossOfRateOfChange,
                            SecondRange::OnePassWithoutOption, &P::PlotRateOfChangeAndMAV});
}

OptimizeLoopResult OptimizeTRIX(const OptimizeLoop& loop) {
  return RunTwoLines(loop,
                     {Line<CalcTRIX>, SmaLine, nullptr, Trix, SecondRange::RowByOption, &P::PlotTRIXAndMAV});
}

OptimizeLoopResult OptimizeStochastic(const OptimizeLoop& loop) {
  const OptimizeRanges& r = loop.Ranges;
  Frame f(loop, RangeSize(r, 0) * RangeSize(r, 1) * RangeSize(r, 2));
  IndicatorSeries k;
  IndicatorSeries d;
  for (std::int32_t p1 = r.Start[0]; p1 <= r.Stop[0]; p1 += r.Step) {
    for (std::int32_t p2 = r.Start[1]; p2 <= r.Stop[1]; p2 += r.Step) {
      const int mark = f.Mark();
      CalcStochastic(f.prices(), k, p1, f.count(), f.ctx(), p2);
      const bool refused = f.RefusedSince(mark);
      for (std::int32_t p3 = r.Start[2]; p3 <= r.Stop[2]; p3 += r.Step) {
        f.Next();
        EmaLine(f, k, p3, d);
        f.Row(p1, p2, p3, SignalsStochastic(k, d, f.count(), loop.Options), refused);
      }
    }
  }
  return f.Finish();
}

OptimizeLoopResult OptimizeParabolic(const OptimizeLoop& loop) {
  constexpr std::int32_t kFirst = 2;
  constexpr std::int32_t kLast = 20;
  Frame f(loop, 0, false);
  IndicatorSeries sar;
  FlagSeries is_long;
  for (std::int32_t p1 = kFirst; p1 <= kLast; ++p1) {
    f.Report(static_cast<int>(std::floor(p1 / static_cast<double>(kLast) * 100.0)));
    CalcParabolicSAR(f.prices(), sar, is_long, f.count(), static_cast<float>(p1 / 100.0));
    f.Row(p1, 0, 0, SignalsFromPosition(is_long, f.count()), false);
  }
  return f.Finish();
}

void AddOptimizeResult(std::vector<OptimizeResultRow>& rows, std::int32_t p1, std::int32_t p2,
                       std::int32_t p3, const OptimizeFigures& figures) {
  rows.push_back({p1, p2, p3, figures.Trades, figures.Wins, figures.Losses, figures.Largest, figures.Result});
}

namespace {

constexpr OptimizeMethod kMethods[] = {
    {"Moving Average", OptimizeMAV, 2, {"MAV1", "MAV2", ""}, nullptr, false},
    {"Momentum", OptimizeMomentum, 2, {"MOM", "MAVMOM", ""}, &P::MOMSignalUseMAV, false},
    {"Price oscillator", OptimizePriceOsc, 2, {"PRIOSC1", "PRIOSC2", ""}, nullptr, false},
    {"Relative Strength Index", OptimizeRSI, 2, {"RSI", "MAVRSI", ""}, &P::RSISignalUseMAV, false},
    {"Stochastic Oscillator", OptimizeStochastic, 3, {"STO", "STOSlowing", "MAVSTO"}, nullptr, false},
    {"Money Flow Index", OptimizeMFI, 2, {"MFILength", "MAVMFI", ""}, &P::MFISignalUseMAV, false},
    {"Parabolic", OptimizeParabolic, 0, {"AF", "", ""}, nullptr, true},
    {"Ease Of Movement",
     OptimizeEaseOfMovement,
     2,
     {"EaseOfMovementLength", "EaseOfMovementMAVLength", ""},
     &P::PlotEaseOfMovementAndMAV,
     false},
    {"Rate-of-change",
     OptimizeRateOfChange,
     2,
     {"RateOfChangeLength", "RateOfChangeMAVLength", ""},
     &P::PlotRateOfChangeAndMAV,
     false},
    {"TRIX", OptimizeTRIX, 2, {"TRIXLength", "TRIXMAVLength", ""}, &P::PlotTRIXAndMAV, false},
};

OptimizeRefusal Refuse(std::string text, std::string_view title, OptimizeField field) {
  return {std::move(text), std::string(title), field};
}

// A whole number typed in the program's number format.
std::optional<double> WholeNumber(std::string_view text) {
  const std::optional<double> v = ParseNumber(text);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return v;
}

}  // namespace

std::span<const OptimizeMethod> OptimizeMethods() {
  return kMethods;
}

const OptimizeMethod* FindOptimizeMethod(std::string_view name) {
  const std::string_view key = TrimBlanks(name);
  for (const OptimizeMethod& m : kMethods)
    if (m.Name == key) return &m;
  return nullptr;
}

std::optional<OptimizeRefusal> ReadOptimizeCommission(const OptimizeInputs& in, OptimizeCommission& out) {
  out = OptimizeCommission{};
  out.Kind = in.Commission;
  if (in.Commission == OptimizeCommissionKind::Minimum) {
    const std::optional<double> minimum = WholeNumber(in.MinCommissionText);
    if (!minimum) return Refuse(std::string(kIntegerMessage), kIntegerTitle, OptimizeField::MinCommission);
    const std::optional<double> invested = WholeNumber(in.InvestedText);
    if (!invested) return Refuse(std::string(kIntegerMessage), kIntegerTitle, OptimizeField::Invested);
    if (*invested < 1)
      return Refuse(IntegerRangeMessage(1, std::numeric_limits<std::int32_t>::max()), kErrorTitle,
                    OptimizeField::Invested);
    out.Minimum = static_cast<std::int32_t>(*minimum);
    out.Invested = static_cast<float>(*invested);
    out.Fraction = static_cast<float>(*minimum / *invested);
  } else if (in.Commission == OptimizeCommissionKind::Percent) {
    std::string text = in.PercentText;
    DotToComma(text);
    const std::optional<float> percent = ParseFloat32(text);
    if (!percent) return Refuse(std::string(kDecimalMessage), kDecimalTitle, OptimizeField::Percentage);
    out.Fraction = static_cast<float>(*percent / 100.0);
  }
  return std::nullopt;
}

std::optional<OptimizeRefusal> ReadOptimizeRanges(const OptimizeInputs& in, int used, OptimizeRanges& out) {
  out = OptimizeRanges{};
  const std::string* starts[] = {&in.Start1, &in.Start2, &in.Start3};
  const std::string* stops[] = {&in.Stop1, &in.Stop2, &in.Stop3};
  constexpr OptimizeField start_fields[] = {OptimizeField::Start1, OptimizeField::Start2,
                                            OptimizeField::Start3};
  constexpr OptimizeField stop_fields[] = {OptimizeField::Stop1, OptimizeField::Stop2, OptimizeField::Stop3};
  const auto whole = [](const std::string& text) { return CLng(Val(text)); };
  const auto length_ok = [](std::int32_t v) { return v >= kMinLength && v <= kMaxLength; };
  if (used == 0) return std::nullopt;
  for (int k = 0; k < used; ++k) {
    out.Start[k] = whole(*starts[k]);
    if (!length_ok(out.Start[k]))
      return Refuse(IntegerRangeMessage(kMinLength, kMaxLength), kErrorTitle, start_fields[k]);
    out.Stop[k] = whole(*stops[k]);
    if (!length_ok(out.Stop[k]))
      return Refuse(IntegerRangeMessage(kMinLength, kMaxLength), kErrorTitle, stop_fields[k]);
  }
  out.Step = whole(in.Step);
  if (out.Step < kMinStep || out.Step > kMaxStep)
    return Refuse(IntegerRangeMessage(kMinStep, kMaxStep), kErrorTitle, OptimizeField::Step);
  for (int k = 0; k < used; ++k) {
    if (out.Stop[k] < out.Start[k]) {
      const std::string number = std::to_string(k + 1);
      return Refuse("Slutvärde " + number + " måste vara större än eller lika med startvärde " + number + ".",
                    kErrorTitle, stop_fields[k]);
    }
  }
  return std::nullopt;
}

std::int32_t StartIndexOfDay(const PriceSeries& prices, double day) {
  const std::int32_t count = BarCount(prices);
  if (count < 1) return 0;
  if (day <= Int(prices[1].Date)) return 1;
  for (std::int32_t i = 1; i <= count; ++i)
    if (Int(prices[static_cast<std::size_t>(i)].Date) >= day) return i;
  return 0;
}

std::int32_t EndIndexOfDay(const PriceSeries& prices, double day) {
  const std::int32_t count = BarCount(prices);
  if (count < 1) return 0;
  if (day >= Int(prices[static_cast<std::size_t>(count)].Date)) return count;
  for (std::int32_t i = count; i >= 1; --i)
    if (Int(prices[static_cast<std::size_t>(i)].Date) <= day) return i;
  return 0;
}

OptimizeOutcome RunOptimization(const OptimizeInputs& inputs, const PriceSeries& prices,
                                const OptimizeProgress& progress) {
  OptimizeOutcome outcome;
  outcome.Run.Method = std::string(TrimBlanks(inputs.Method));
  const OptimizeMethod* method = FindOptimizeMethod(inputs.Method);
  if (method == nullptr) return outcome;  // the dialog lists the ten methods only

  OptimizeRanges ranges;
  if ((outcome.Refusal = ReadOptimizeRanges(inputs, method->Ranges, ranges))) return outcome;
  OptimizeCommission commission;
  if ((outcome.Refusal = ReadOptimizeCommission(inputs, commission))) return outcome;

  const std::int32_t count = BarCount(prices);
  for (int k = 0; k < method->Ranges; ++k) ranges.Stop[k] = std::min(ranges.Stop[k], count);

  OptimizeLoop loop{prices,
                    ranges,
                    commission,
                    StartIndexOfDay(prices, inputs.StartDay),
                    EndIndexOfDay(prices, inputs.EndDay),
                    inputs.Options,
                    inputs.Language,
                    progress};
  OptimizeLoopResult result = method->Loop(loop);
  outcome.Run.Rows = std::move(result.Rows);
  if (inputs.ShowIndicatorErrors) outcome.Run.Messages = std::move(result.Messages);
  return outcome;
}

}  // namespace pk
