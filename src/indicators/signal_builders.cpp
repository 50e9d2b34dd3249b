// The signal builders: the crossover, level, zero-line and turning-point rules.
#include "indicators/signal_builders.h"

#include <string>

namespace pk {
namespace {

// The line is 1-based with element 0 unused, so n bars need n + 1 elements; the message counts
// size - 1 bars, or 0 for an empty span. Example: n = 5 and a span of 4 elements reports "holds 3
// bars, 5 needed".
template <class T>
Status CheckLine(std::span<const T> line, std::int32_t n, const char* what) {
  if (line.size() < static_cast<std::size_t>(n) + 1)
    return {ErrorCode::InvalidArgument, std::string(what) + " holds " +
                                            std::to_string(line.empty() ? 0 : line.size() - 1) + " bars, " +
                                            std::to_string(n) + " needed"};
  return Status::Ok();
}

// Fails when n is below `least`; the message names both numbers.
Status CheckCount(std::int32_t n, std::int32_t least) {
  if (n < least)
    return {ErrorCode::InvalidArgument,
            "signals need at least " + std::to_string(least) + " bars, got " + std::to_string(n)};
  return Status::Ok();
}

// Runs the checks in order and returns the first failure.
template <class... Checks>
Status FirstFailure(const Checks&... checks) {
  // Every check has already been evaluated as an argument; the fold only keeps the first failing
  // one in argument order, and later failures are dropped while `result` no longer reports ok.
  Status result;
  ((result.ok() && !checks.ok() ? (void)(result = checks) : (void)0), ...);
  return result;
}

// A NaN on either side fails both comparisons and gives kSignalNone.
int Side(double a, double b) {
  return a > b ? kSignalBuy : (a < b ? kSignalSell : kSignalNone);
}

// Walks bars 2..n: `step(i)` gives +1, -1 or 0 (no change); bar 1 receives `first`.
template <class Step>
SignalArray Walk(std::int32_t n, std::int32_t first, const Step& step) {
  // Element 0 stays kSignalNone. Because a step of 0 keeps `state`, each bar repeats the last
  // signal until an opposite one arrives. Example: steps 0, +1, 0, -1 on bars 2..5 with first 0
  // give 0, 0, +1, +1, -1 on bars 1..5.
  SignalArray out(static_cast<std::size_t>(n) + 1, kSignalNone);
  std::int32_t state = first;
  out[1] = state;
  for (std::int32_t i = 2; i <= n; ++i) {
    if (const std::int32_t change = step(i); change != kSignalNone) state = change;
    out[i] = state;
  }
  return out;
}

// +1 when A crosses above B, -1 when below, both bars strictly on their sides.
std::int32_t Crossing(std::span<const float> a, std::span<const float> b, std::int32_t i) {
  // Both bars must lie strictly on their sides: if a equals b on bar i-1, bar i signals nothing
  // even when a is then above.
  if (a[i] > b[i] && a[i - 1] < b[i - 1]) return kSignalBuy;
  if (a[i] < b[i] && a[i - 1] > b[i - 1]) return kSignalSell;
  return kSignalNone;
}

SignalArray CrossoverRule(std::span<const float> a, std::span<const float> b, std::int32_t n,
                          bool seed_bar_one) {
  // With seeding, bar 1 takes the side a holds against b at the start; without it, bars keep 0
  // until the first crossing.
  const std::int32_t first = seed_bar_one ? Side(a[1], b[1]) : kSignalNone;
  return Walk(n, first, [&](std::int32_t i) { return Crossing(a, b, i); });
}

// Up through the lower level buys, down through the upper level sells; bar 1 is 0.
SignalArray LevelRule(std::span<const float> x, std::int32_t n, double lower, double upper) {
  // Only an upward pass through `lower` buys and only a downward pass through `upper` sells;
  // falling through `lower` or rising through `upper` signals nothing.
  return Walk(n, kSignalNone, [&](std::int32_t i) {
    const double now = x[i];
    const double before = x[i - 1];
    if (now > lower && before < lower) return kSignalBuy;
    if (now < upper && before > upper) return kSignalSell;
    return kSignalNone;
  });
}

Status CheckTwoLines(std::span<const float> a, std::span<const float> b, std::int32_t n) {
  // n must be at least 1 and each line must hold at least n + 1 elements before any rule indexes
  // bar n.
  return FirstFailure(CheckCount(n, 1), CheckLine(a, n, "first line"), CheckLine(b, n, "second line"));
}

}  // namespace

Result<SignalArray> SignalsFromCrossover(std::span<const float> a, std::span<const float> b, std::int32_t n) {
  if (Status s = CheckTwoLines(a, b, n); !s.ok()) return s;
  // The general crossover seeds bar 1 with the current side.
  return CrossoverRule(a, b, n, true);
}

Result<SignalArray> SignalsTRIX(std::span<const float> trix, std::span<const float> signal, std::int32_t n) {
  return SignalsFromCrossover(trix, signal, n);
}

Result<SignalArray> SignalsStochastic(std::span<const float> k, std::span<const float> d, std::int32_t n,
                                      const ParameterSet& params) {
  if (Status s = CheckTwoLines(k, d, n); !s.ok()) return s;
  // With signal levels off, K crossing D decides. Otherwise the level rule runs on D when it is
  // plotted, else on K.
  if (params.STOSignalUseSignalLevels == kFlagFalse) return CrossoverRule(k, d, n, true);
  return LevelRule(params.PlotSTOandMAV != kFlagFalse ? d : k, n, params.STOLowerSignalLevel,
                   params.STOUpperSignalLevel);
}

Result<SignalArray> SignalsRSI(std::span<const float> rsi, std::span<const float> average, std::int32_t n,
                               const ParameterSet& params) {
  if (Status s = CheckTwoLines(rsi, average, n); !s.ok()) return s;
  // The RSI crossover is not seeded, so bar 1 holds 0.
  if (params.RSISignalUseMAV != kFlagFalse) return CrossoverRule(rsi, average, n, false);
  return LevelRule(params.PlotRSIandMAV != kFlagFalse ? average : rsi, n, params.RSILowerSignalLevel,
                   params.RSIUpperSignalLevel);
}

Result<SignalArray> SignalsMFI(std::span<const float> mfi, std::span<const float> average, std::int32_t n,
                               const ParameterSet& params) {
  if (Status s = CheckTwoLines(mfi, average, n); !s.ok()) return s;
  if (params.MFISignalUseMAV != kFlagFalse) {
    // Both MFI bars are held against the average of the current bar.
    return Walk(n, kSignalNone, [&](std::int32_t i) {
      // Example: MFI goes from 40 to 60 while average[i] is 50; this buys even if average[i-1] was
      // 65.
      if (mfi[i] > average[i] && mfi[i - 1] < average[i]) return kSignalBuy;
      if (mfi[i] < average[i] && mfi[i - 1] > average[i]) return kSignalSell;
      return kSignalNone;
    });
  }
  return LevelRule(params.MFIShowMAV != kFlagFalse ? average : mfi, n, params.MFILowerSignalLevel,
                   params.MFIUpperSignalLevel);
}

Result<SignalArray> SignalsMomentum(std::span<const float> momentum, std::span<const float> average,
                                    std::int32_t n, const ParameterSet& params) {
  const bool zero_line = params.MOMSignalUseZeroLine != kFlagFalse;
  const bool on_average = params.MOMSignalUseMAV != kFlagFalse;
  // The zero-line rule accepts one bar; the turning-point rule demands two.
  if (Status s = FirstFailure(CheckCount(n, zero_line ? 1 : 2), CheckLine(momentum, n, "momentum"),
                              CheckLine(average, n, "momentum average"));
      !s.ok())
    return s;
  const std::span<const float> x = on_average ? average : momentum;
  if (zero_line) {
    constexpr double kLevel = 100.0;
    // Bar 1 starts on the side x holds against the line at 100.
    return Walk(n, Side(x[1], kLevel), [&](std::int32_t i) {
      const double now = x[i];
      const double before = x[i - 1];
      // On the average the previous bar may lie on the line itself.
      if (now > kLevel && (before < kLevel || (on_average && before == kLevel))) return kSignalBuy;
      if (now < kLevel && (before > kLevel || (on_average && before == kLevel))) return kSignalSell;
      return kSignalNone;
    });
  }
  SignalArray out = Walk(n, kSignalNone, [&](std::int32_t i) {
    // A turning point needs three bars, so bars 1 and 2 keep 0. Example: x = 5, 3, 4 buys on bar
    // 3, because bar 2 is a trough.
    if (i < 3) return kSignalNone;
    if (x[i] > x[i - 1] && x[i - 1] < x[i - 2]) return kSignalBuy;   // trough at i-1
    if (x[i] < x[i - 1] && x[i - 1] > x[i - 2]) return kSignalSell;  // peak at i-1
    return kSignalNone;
  });
  return out;
}

Result<SignalArray> SignalsZeroCross(std::span<const float> line, std::int32_t n) {
  if (Status s = FirstFailure(CheckCount(n, 1), CheckLine(line, n, "line")); !s.ok()) return s;
  return Walk(n, kSignalNone, [&](std::int32_t i) {
    const double now = line[i];
    const double before = line[i - 1];
    // Crossings are strict: a bar lying exactly on 0 starts no signal, and neither does the next
    // bar leaving it.
    if (now > 0.0 && before < 0.0) return kSignalBuy;
    if (now < 0.0 && before > 0.0) return kSignalSell;
    return kSignalNone;
  });
}

namespace {
template <class T>
Result<SignalArray> PositionSignals(std::span<const T> flags, std::int32_t n) {
  if (Status s = FirstFailure(CheckCount(n, 1), CheckLine(flags, n, "position flags")); !s.ok()) return s;
  SignalArray out(static_cast<std::size_t>(n) + 1, kSignalNone);
  // Nothing carries here: a nonzero flag buys and a zero flag sells on each bar. A NaN float flag
  // compares unequal to 0, so it buys.
  for (std::int32_t i = 1; i <= n; ++i) out[i] = flags[i] != 0 ? kSignalBuy : kSignalSell;
  return out;
}
}  // namespace

Result<SignalArray> SignalsFromPosition(std::span<const Flag16> flags, std::int32_t n) {
  // Both overloads share the same template, so the checks and the mapping are identical for Flag16
  // and float flags.
  return PositionSignals(flags, n);
}

Result<SignalArray> SignalsFromPosition(std::span<const float> flags, std::int32_t n) {
  return PositionSignals(flags, n);
}

}  // namespace pk
