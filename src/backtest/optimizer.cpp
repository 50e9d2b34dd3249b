// The optimiser's run: inputs, checks, the date mapping and the one loop every method
// runs over its indicator-table row, on one thread or several.
#include "backtest/optimizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

#include "core/basic_conversions.h"
#include "core/number_text.h"
#include "core/translation.h"
#include "core/validators.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_series.h"
#include "indicators/moving_averages.h"

namespace pk {
namespace {

using P = ParameterSet;

constexpr std::int32_t kMinLength = 2;
constexpr std::int32_t kMaxLength = 500;
constexpr std::int32_t kMinStep = 1;
constexpr std::int32_t kMaxStep = 10;

// Below this many bar steps (combinations x bars) a run stays on the calling thread:
// starting workers would cost more than they save.
constexpr double kParallelWork = 4e6;

// "Parabolic" tries the steps 0,02 .. 0,20.
constexpr std::int32_t kFirstStep = 2;
constexpr std::int32_t kLastStep = 20;

// What a run works on.
struct OptimizeLoop {
  const PriceSeries& Prices;
  OptimizeRanges Ranges;
  OptimizeCommission Commission;
  std::int32_t StartIndex = 1;
  std::int32_t EndIndex = 0;
  const ParameterSet& Options;
  const LanguageState* Language = nullptr;
  OptimizeProgress Progress;  // may be empty
  int Threads = 0;            // as OptimizeInputs::Threads
};

// The rows of a run, and the distinct texts of the indicator messages it met, in the
// order the combinations meet them.
struct OptimizeLoopResult {
  std::vector<OptimizeResultRow> Rows;
  std::vector<std::string> Messages;
};

std::int64_t RangeSize(const OptimizeRanges& r, int k) {
  return (static_cast<std::int64_t>(r.Stop[k]) - r.Start[k]) / r.Step + 1;
}

// What every combination of a run shares; read only while the run goes on.
struct Plan {
  const OptimizeLoop& loop;
  const OptimizeMethod& method;
  const IndicatorDescriptor& row;
  std::int32_t count = 0;
  std::int32_t start = 0;  // the first traded bar
  OptimizeStep step{};     // the rule the simulator walks, or States
  bool option = false;     // the method's second option is set
  bool one_pass = false;   // one second line per P1
  bool row_p2 = false;     // the rows carry P2
  int last = 0;            // index of the field that is the second line's length
  std::int64_t units = 0;  // P1 values, or (P1, P2) pairs with three ranges
  std::int64_t total = 0;  // combinations of the ranges, as the progress counts them
};

// A refusal's message text, once each, in the order first met.
void Remember(std::vector<std::string>& texts, const Status& refusal) {
  std::string text = TooFewPricesText(refusal);
  if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
}

// The rows and refusals of one unit of work (one P1, or one (P1, P2) pair).
struct UnitResult {
  std::vector<OptimizeResultRow> rows;
  std::vector<std::string> texts;
};

// One thread's work arrays, kept from combination to combination.
class Worker {
 public:
  explicit Worker(const Plan& plan) : plan_(plan), params_(plan.loop.Options) {
    no_signals_.assign(static_cast<std::size_t>(plan.count) + 1, kSignalNone);
  }

  // Runs every combination of unit `u`; `tick` is called before each.
  template <class Tick>
  void Run(std::int64_t u, UnitResult& out, const Tick& tick) {
    const OptimizeRanges& r = plan_.loop.Ranges;
    const std::int64_t second_size = plan_.method.Ranges == 3 ? RangeSize(r, 1) : 1;
    std::int32_t p[3] = {static_cast<std::int32_t>(r.Start[0] + (u / second_size) * r.Step),
                         static_cast<std::int32_t>(r.Start[1] + (u % second_size) * r.Step), 0};
    // The row's own line over every field but the last.
    for (int k = 0; k < plan_.last; ++k) SetParameter(params_, *plan_.method.Fields[k], p[k]);
    Status line1 = plan_.row.compute(plan_.loop.Prices, params_, ctx_, std::span(&line1_, 1));
    if (!line1.ok()) Remember(out.texts, line1);

    std::int32_t q = r.Start[plan_.last];
    if (plan_.method.Second == OptimizeSecond::RaisedToFirst)
      while (q < p[0]) q += r.Step;
    for (; q <= r.Stop[plan_.last]; q += r.Step) {
      tick();
      Status line2 = plan_.one_pass ? OwnSecondLine() : SecondLine(q, p[0]);
      if (!line2.ok()) Remember(out.texts, line2);
      std::int32_t row[3] = {p[0], p[1], p[2]};
      row[plan_.last] = plan_.row_p2 ? q : 0;
      Trade(row, !line1.ok() || !line2.ok(), out.rows);
      if (plan_.one_pass) break;
    }
  }

  // "Parabolic" at step p1 / 100.
  void RunStep(std::int32_t p1, UnitResult& out) {
    SetParameter(params_, *plan_.method.Fields[0], static_cast<float>(p1 / 100.0));
    IndicatorOutputs lines;
    const Status s = plan_.row.compute(plan_.loop.Prices, params_, ctx_, std::span(lines.data(), 2));
    line1_ = std::move(lines[plan_.row.signal.line_a]);
    std::int32_t row[3] = {p1, 0, 0};
    Trade(row, !s.ok(), out.rows);
  }

 private:
  // The row's second line over length q: its average of the own line, or its own line
  // over the second length.
  Status SecondLine(std::int32_t q, std::int32_t p1) {
    const IndicatorSignal& rule = plan_.row.signal;
    switch (rule.line_b) {
      case SignalLineB::Ema:
        SizeSeries(line2_, plan_.count);
        EmaOfSeries(line1_, line2_, q, plan_.count);
        return Status::Ok();
      case SignalLineB::Sma:
      case SignalLineB::SmaReplaces:
        return SmaOfSeries(line1_, line2_, q, plan_.count, ctx_);
      case SignalLineB::Output: {
        // The second output is the first over the second length.
        const ParameterRef first = plan_.method.Fields[0];
        SetParameter(params_, *first, q);
        Status s = plan_.row.compute(plan_.loop.Prices, params_, ctx_, std::span(&line2_, 1));
        SetParameter(params_, *first, p1);
        return s;
      }
      case SignalLineB::None:
        break;
    }
    return Status::Ok();
  }

  // The one pass without the option: the second line of the length in force, when the
  // rule has one then.
  Status OwnSecondLine() {
    const IndicatorSignal& rule = plan_.row.signal;
    if (rule.line_b == SignalLineB::SmaReplaces) return Status::Ok();
    return SecondLine(CLng(GetParameter(params_, *rule.length)), 0);
  }

  // The states by the row's rule (none when refused), traded into one row.
  void Trade(const std::int32_t p[3], bool refused, std::vector<OptimizeResultRow>& rows) {
    const IndicatorSignal& rule = plan_.row.signal;
    std::span<const float> a = line1_;
    std::span<const float> b = line2_;
    if (rule.line_b == SignalLineB::SmaReplaces) {
      if (plan_.option) a = line2_;
      b = {};
    } else if (rule.line_b == SignalLineB::None) {
      b = {};
    }
    OptimizeFigures figures;
    if (!refused && Walkable(a, b)) {
      SimulateOptimizeStep(plan_.start, plan_.loop.EndIndex, plan_.step, a, b, plan_.count, figures,
                           plan_.loop.Prices, plan_.loop.Commission);
    } else {
      std::optional<Result<SignalArray>> states;
      if (!refused) states.emplace(rule.build(a, b, plan_.count, plan_.loop.Options));
      const SignalArray& s = (states && states->ok()) ? **states : no_signals_;
      SimulateOptimizeTrades(plan_.start, plan_.loop.EndIndex, s, figures, plan_.loop.Prices,
                             plan_.loop.Commission);
    }
    figures.Result -= 1.0f;
    AddOptimizeResult(rows, p[0], p[1], p[2], figures);
  }

  // The simulator walks the rule itself when it has it and the lines hold every bar the
  // builder would check; anything else goes through the builder, refusals included.
  bool Walkable(std::span<const float> a, std::span<const float> b) const {
    const auto holds = [n = static_cast<std::size_t>(plan_.count)](std::span<const float> line) {
      return line.size() > n;
    };
    return plan_.step.Kind != OptimizeStepKind::States && plan_.count >= 1 && plan_.start >= 2 && holds(a) &&
           (plan_.step.Kind == OptimizeStepKind::ZeroCross || holds(b));
  }

  const Plan& plan_;
  const IndicatorContext ctx_{};  // no presenter: refusals come back as values
  ParameterSet params_;
  IndicatorSeries line1_;
  IndicatorSeries line2_;
  SignalArray no_signals_;
};

void Report(const OptimizeLoop& loop, int percent) {
  if (loop.Progress) loop.Progress(percent);
}

int PercentOf(std::int64_t k, std::int64_t total) {
  return total > 0 ? static_cast<int>(std::floor(static_cast<double>(k) / total * 100.0)) : 0;
}

void RunUnitsInOrder(const Plan& plan, UnitResult& all) {
  Worker worker(plan);
  std::int64_t k = 0;
  const auto tick = [&] { Report(plan.loop, PercentOf(++k, plan.total)); };
  for (std::int64_t u = 0; u < plan.units; ++u) worker.Run(u, all, tick);
}

// The units shared out over `threads` workers as each comes free; the calling thread
// reports the progress. Each unit's rows are the same whoever computes them, and they
// are put together in unit order.
void RunUnitsInParallel(const Plan& plan, int threads, UnitResult& all) {
  std::vector<UnitResult> units(static_cast<std::size_t>(plan.units));
  std::atomic<std::int64_t> next{0};
  std::atomic<std::int64_t> done{0};
  std::mutex mutex;
  std::condition_variable woken;
  int finished = 0;
  std::exception_ptr failure;  // the first worker's exception, thrown here after the join

  const auto work = [&] {
    Worker worker(plan);
    const auto tick = [&] {
      const std::int64_t k = done.fetch_add(1, std::memory_order_relaxed);
      if (PercentOf(k, plan.total) != PercentOf(k + 1, plan.total)) {
        { std::lock_guard<std::mutex> lock(mutex); }
        woken.notify_one();
      }
    };
    std::exception_ptr error;
    try {
      for (std::int64_t u; (u = next.fetch_add(1, std::memory_order_relaxed)) < plan.units;)
        worker.Run(u, units[static_cast<std::size_t>(u)], tick);
    } catch (...) {
      error = std::current_exception();
      next = plan.units;  // the others stop after their unit
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (error && !failure) failure = error;
      ++finished;
    }
    woken.notify_one();
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);

  int shown = -1;
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    woken.wait(lock, [&] { return finished == threads || PercentOf(done.load(), plan.total) != shown; });
    if (finished == threads) break;
    shown = PercentOf(done.load(), plan.total);
    lock.unlock();
    Report(plan.loop, shown);
    lock.lock();
  }
  lock.unlock();
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);

  for (UnitResult& unit : units) {
    all.rows.insert(all.rows.end(), unit.rows.begin(), unit.rows.end());
    for (const std::string& text : unit.texts)
      if (std::find(all.texts.begin(), all.texts.end(), text) == all.texts.end()) all.texts.push_back(text);
  }
}

int ThreadCount(const OptimizeLoop& loop, const Plan& plan) {
  int threads = loop.Threads;
  if (threads <= 0) {
    const double work = static_cast<double>(plan.total) * plan.count;
    threads = work >= kParallelWork ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
  }
  return static_cast<int>(std::clamp<std::int64_t>(threads, 1, std::max<std::int64_t>(plan.units, 1)));
}

OptimizeLoopResult RunMethod(const OptimizeLoop& loop, const OptimizeMethod& method,
                             const IndicatorDescriptor& row) {
  Plan plan{loop, method, row};
  plan.count = BarCount(loop.Prices);
  const OptimizeRanges& r = loop.Ranges;
  plan.option = method.SecondOption != nullptr && GetParameter(loop.Options, *method.SecondOption) != 0;
  if (method.Step != nullptr) plan.step = method.Step(loop.Options);
  UnitResult all;
  if (method.StepIsFirst) {
    plan.start = loop.StartIndex;
    Worker worker(plan);
    for (std::int32_t p1 = kFirstStep; p1 <= kLastStep; ++p1) {
      Report(loop, PercentOf(p1, kLastStep));
      worker.RunStep(p1, all);
    }
  } else {
    plan.start = std::max(loop.StartIndex, 2);
    plan.one_pass = method.Second == OptimizeSecond::OnePassWithoutOption && !plan.option;
    plan.row_p2 = !plan.one_pass && (method.Second != OptimizeSecond::RowByOption || plan.option);
    plan.last = method.Ranges - 1;
    plan.units = method.Ranges == 3 ? RangeSize(r, 0) * RangeSize(r, 1) : RangeSize(r, 0);
    plan.total = plan.units * RangeSize(r, plan.last);
    if (plan.units > 0) {
      const int threads = ThreadCount(loop, plan);
      if (threads == 1)
        RunUnitsInOrder(plan, all);
      else
        RunUnitsInParallel(plan, threads, all);
    }
  }
  Report(loop, 100);
  OptimizeLoopResult result;
  result.Rows = std::move(all.rows);
  const LanguageState& language = LanguageOf(Messenger{nullptr, loop.Language});
  for (const std::string& text : all.texts) {
    std::string shown = TranslateText(text, language);
    if (std::find(result.Messages.begin(), result.Messages.end(), shown) == result.Messages.end())
      result.Messages.push_back(std::move(shown));
  }
  return result;
}

}  // namespace

void AddOptimizeResult(std::vector<OptimizeResultRow>& rows, std::int32_t p1, std::int32_t p2,
                       std::int32_t p3, const OptimizeFigures& figures) {
  rows.push_back({p1, p2, p3, figures.Trades, figures.Wins, figures.Losses, figures.Largest, figures.Result});
}

namespace {

// The rules of the rows' builders (signal_builders.h) that the simulator walks itself;
// the momentum, the MFI against its average and the SAR's flags keep their builders.
OptimizeStep Crossover(const ParameterSet&) {
  return {OptimizeStepKind::Crossover, true};
}
OptimizeStep ZeroCross(const ParameterSet&) {
  return {OptimizeStepKind::ZeroCross};
}
OptimizeStep Levels(bool on_average, double lower, double upper) {
  return {OptimizeStepKind::Level, false, on_average, lower, upper};
}
OptimizeStep RsiStep(const ParameterSet& p) {
  if (p.RSISignalUseMAV != kFlagFalse) return {OptimizeStepKind::Crossover, false};
  return Levels(p.PlotRSIandMAV != kFlagFalse, p.RSILowerSignalLevel, p.RSIUpperSignalLevel);
}
OptimizeStep MfiStep(const ParameterSet& p) {
  if (p.MFISignalUseMAV != kFlagFalse) return {};
  return Levels(p.MFIShowMAV != kFlagFalse, p.MFILowerSignalLevel, p.MFIUpperSignalLevel);
}
OptimizeStep StochasticStep(const ParameterSet& p) {
  if (p.STOSignalUseSignalLevels == kFlagFalse) return {OptimizeStepKind::Crossover, true};
  return Levels(p.PlotSTOandMAV != kFlagFalse, p.STOLowerSignalLevel, p.STOUpperSignalLevel);
}

// In the order the dialog lists them.
constexpr OptimizeMethod kMethods[] = {
    {"Ease Of Movement",
     "Ease Of Movement",
     2,
     {FieldOf(&P::EaseOfMovementLength), FieldOf(&P::EaseOfMovementMAVLength), nullptr},
     FieldOf(&P::PlotEaseOfMovementAndMAV),
     OptimizeSecond::OnePassWithoutOption,
     false,
     ZeroCross},
    {"Momentum",
     "Momentum",
     2,
     {FieldOf(&P::MOM), FieldOf(&P::MAVMOM), nullptr},
     FieldOf(&P::MOMSignalUseMAV),
     OptimizeSecond::Full,
     false},
    {"Money Flow Index",
     "Money Flow Index",
     2,
     {FieldOf(&P::MFILength), FieldOf(&P::MAVMFI), nullptr},
     FieldOf(&P::MFISignalUseMAV),
     OptimizeSecond::Full,
     false,
     MfiStep},
    {"Moving Average",
     "Moving Average",
     2,
     {FieldOf(&P::MAV1), FieldOf(&P::MAV2), nullptr},
     nullptr,
     OptimizeSecond::RaisedToFirst,
     false,
     Crossover},
    {"Parabolic", "Parabolic", 0, {FieldOf(&P::AF), nullptr, nullptr}, nullptr, OptimizeSecond::Full, true},
    {"Price oscillator",
     "Price Oscillator",
     2,
     {FieldOf(&P::PRIOSC1), FieldOf(&P::PRIOSC2), nullptr},
     nullptr,
     OptimizeSecond::RaisedToFirst,
     false,
     Crossover},
    {"Rate-of-change",
     "Rate-Of-Change",
     2,
     {FieldOf(&P::RateOfChangeLength), FieldOf(&P::RateOfChangeMAVLength), nullptr},
     FieldOf(&P::PlotRateOfChangeAndMAV),
     OptimizeSecond::OnePassWithoutOption,
     false,
     ZeroCross},
    // Without its own option the signal reads the average when the RSI is drawn with it:
    // that average is then the one of the parameter set's length.
    {"Relative Strength Index",
     "Relative Strength Index",
     2,
     {FieldOf(&P::RSI), FieldOf(&P::MAVRSI), nullptr},
     FieldOf(&P::RSISignalUseMAV),
     OptimizeSecond::OnePassWithoutOption,
     false,
     RsiStep},
    {"Stochastic Oscillator",
     "Stochastic",
     3,
     {FieldOf(&P::STO), FieldOf(&P::STOSlowing), FieldOf(&P::MAVSTO)},
     nullptr,
     OptimizeSecond::Full,
     false,
     StochasticStep},
    {"TRIX",
     "TRIX",
     2,
     {FieldOf(&P::TRIXLength), FieldOf(&P::TRIXMAVLength), nullptr},
     FieldOf(&P::PlotTRIXAndMAV),
     OptimizeSecond::RowByOption,
     false,
     Crossover},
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
                    progress,
                    inputs.Threads};
  const IndicatorDescriptor* row = FindIndicatorDescriptor(method->Indicator);
  if (row == nullptr || !row->IsSignalIndicator()) return outcome;  // the method table's test guards this
  OptimizeLoopResult result = RunMethod(loop, *method, *row);
  outcome.Run.Rows = std::move(result.Rows);
  if (inputs.ShowIndicatorErrors) outcome.Run.Messages = std::move(result.Messages);
  return outcome;
}

}  // namespace pk
