// Signal builders: one or two indicator lines in, the buy or sell state of every bar out.
// The chart's colour signalling, the profit test, the optimiser and the screen read their
// signals from the changes of these states.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/basic_conversions.h"
#include "core/parameter_set.h"
#include "platform/result.h"

namespace pk {

// One state per bar, 1-based (element 0 unused, 0).
using SignalArray = std::vector<std::int32_t>;

enum SignalState : std::int32_t { kSignalSell = -1, kSignalNone = 0, kSignalBuy = 1 };

// Every builder returns a fresh array of bars 1..n. The state carries from bar to bar
// until an opposite crossing; each bar receives the state after its own test. Lines are
// 1-based (element 0 unused) and must hold bars 1..n: a count below 1 (below 2 for the
// turning points of the momentum) or a shorter line is an InvalidArgument error, and
// nothing is read. Line against line compares the float32 values; a line against a level
// compares the value widened to double with the exact level. All comparisons are strict
// unless said otherwise, so a line that touches the other on one bar and passes through
// on the next changes nothing.

// Crossover of A over B: bar 1 gets the side A lies on (0 when equal), then +1 where A
// crosses above B, -1 where it crosses below. Two averages, MACD against its signal
// line, the two averages of the price oscillator.
Result<SignalArray> SignalsFromCrossover(std::span<const float> a, std::span<const float> b, std::int32_t n);
// The crossover rule on the TRIX and its signal line.
Result<SignalArray> SignalsTRIX(std::span<const float> trix, std::span<const float> signal, std::int32_t n);
// STOSignalUseSignalLevels false: crossover of %K over %D, bar 1 included. True: +1 where
// the line rises through STOLowerSignalLevel, -1 where it falls through
// STOUpperSignalLevel; the line is %D when PlotSTOandMAV, else %K. Bar 1 is 0.
Result<SignalArray> SignalsStochastic(std::span<const float> k, std::span<const float> d, std::int32_t n,
                                      const ParameterSet& params);
// Bar 1 is 0 in every mode. RSISignalUseMAV: crossings of the RSI over its average from
// bar 2 on. Otherwise the level rule with the RSI levels, on the average when
// PlotRSIandMAV, else on the RSI.
Result<SignalArray> SignalsRSI(std::span<const float> rsi, std::span<const float> average, std::int32_t n,
                               const ParameterSet& params);
// Bar 1 is 0. MFISignalUseMAV: +1 when MFI(i) > M(i) and MFI(i-1) < M(i), -1 the other
// way round; both MFI bars are measured against the average of bar i. Otherwise the
// level rule with the MFI levels, on the average when MFIShowMAV, else on the MFI.
Result<SignalArray> SignalsMFI(std::span<const float> mfi, std::span<const float> average, std::int32_t n,
                               const ParameterSet& params);
// X is the average when MOMSignalUseMAV, else the momentum. MOMSignalUseZeroLine: X
// against the level 100, bar 1 on its side; on the average the previous bar may equal
// 100. Otherwise turning points: bars 1-2 are 0, a trough at bar i-1 gives +1 at bar i,
// a peak -1 (needs n >= 2).
Result<SignalArray> SignalsMomentum(std::span<const float> momentum, std::span<const float> average,
                                    std::int32_t n, const ParameterSet& params);
// Bar 1 is 0; +1 where the line crosses above 0, -1 where it crosses below. The ease of
// movement and the rate of change, or their averages.
Result<SignalArray> SignalsZeroCross(std::span<const float> line, std::int32_t n);
// No state carried: +1 where the flag is non-zero, -1 elsewhere, never 0. The position
// flags of the Parabolic SAR.
Result<SignalArray> SignalsFromPosition(std::span<const Flag16> flags, std::int32_t n);
// The same over the flags as a line of -1 and 0, as the descriptor table gives them.
Result<SignalArray> SignalsFromPosition(std::span<const float> flags, std::int32_t n);

}  // namespace pk
