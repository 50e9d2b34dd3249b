// The optimiser: a grid of parameter values of one method, each combination traded by
// the optimiser's simulator and kept as one result row. A run is a pure function of its
// inputs: the dialog gathers them, the engine reads nothing else.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/optimizer_simulation.h"
#include "core/language.h"
#include "core/price_bar.h"
#include "core/parameter_set.h"

namespace pk {

// One combination's figures; P2 and P3 are 0 where the method has no such parameter, and
// P1 is the acceleration step in hundredths for "Parabolic".
struct OptimizeResultRow {
  std::int32_t P1 = 0;
  std::int32_t P2 = 0;
  std::int32_t P3 = 0;
  std::int32_t Trades = 0;
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  float Largest = 0;  // a fraction
  float Result = 0;   // compounded return, a fraction
  bool operator==(const OptimizeResultRow&) const = default;
};

// Appends one row.
void AddOptimizeResult(std::vector<OptimizeResultRow>& rows, std::int32_t p1, std::int32_t p2,
                       std::int32_t p3, const OptimizeFigures& figures);

// The dialog's fields a refusal names.
enum class OptimizeField {
  Start1,
  Stop1,
  Start2,
  Stop2,
  Start3,
  Stop3,
  Step,
  Percentage,
  MinCommission,
  Invested
};

struct OptimizeRefusal {
  std::string Text;  // Swedish; translated where it is shown
  std::string Title;
  OptimizeField Field;
};

// The inputs of one run, as the dialog holds them.
struct OptimizeInputs {
  std::string Method;  // the English method name, whatever language the list shows
  std::string Start1, Start2, Start3;
  std::string Stop1, Stop2, Stop3;
  std::string Step;
  OptimizeCommissionKind Commission = OptimizeCommissionKind::None;
  std::string PercentText;        // commission in percent
  std::string MinCommissionText;  // minimum commission
  std::string InvestedText;       // invested amount
  double StartDay = 0;            // the test period as day numbers
  double EndDay = 0;
  ParameterSet Options;  // the parameters in force: the methods' options and signal options
  bool ShowIndicatorErrors = false;
  const LanguageState* Language = nullptr;  // of the indicator messages; Swedish when unset
};

// The ranges of a run, read and checked; index 0..2 for parameters 1..3.
struct OptimizeRanges {
  std::int32_t Start[3] = {0, 0, 0};
  std::int32_t Stop[3] = {0, 0, 0};
  std::int32_t Step = 1;
};

// Reports the percentage of combinations done, before each combination and 100 at the end.
using OptimizeProgress = std::function<void(int percent)>;

// What a method loop works on.
struct OptimizeLoop {
  const PriceSeries& Prices;
  OptimizeRanges Ranges;
  OptimizeCommission Commission;
  std::int32_t StartIndex = 1;
  std::int32_t EndIndex = 0;
  const ParameterSet& Options;
  const LanguageState* Language = nullptr;
  OptimizeProgress Progress;  // may be empty
};

// The rows of a loop, and the distinct texts of the indicator messages it raised, in the
// order they were first raised.
struct OptimizeLoopResult {
  std::vector<OptimizeResultRow> Rows;
  std::vector<std::string> Messages;
};

using OptimizeLoopFunction = OptimizeLoopResult (*)(const OptimizeLoop&);

// The ten method loops. A length an indicator refuses gives its rows from no signals
// (no trade, result 0), never from another length's series.
OptimizeLoopResult OptimizeMAV(const OptimizeLoop& loop);
OptimizeLoopResult OptimizePriceOsc(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeMomentum(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeMFI(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeRSI(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeStochastic(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeEaseOfMovement(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeRateOfChange(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeTRIX(const OptimizeLoop& loop);
OptimizeLoopResult OptimizeParabolic(const OptimizeLoop& loop);

// A method of the optimiser: its loop, the ranges it reads, and the parameter-set fields
// a result row is taken over into.
struct OptimizeMethod {
  std::string_view Name;
  OptimizeLoopFunction Loop;
  int Ranges;                          // 0, 2 or 3
  std::string_view Fields[3];          // parameter-set keys of P1..P3 ("" none)
  Flag16 ParameterSet::*SecondOption;  // P2 is taken over only with it; null: always
  bool StepIsFirst;                    // "Parabolic": the step, not P1, is written
};

std::span<const OptimizeMethod> OptimizeMethods();
const OptimizeMethod* FindOptimizeMethod(std::string_view name);

// The commission fraction c0 with the minimum kind's amounts, or the refusal of a text.
std::optional<OptimizeRefusal> ReadOptimizeCommission(const OptimizeInputs& in, OptimizeCommission& out);
// The ranges the method uses, read ("." as mark, rounded) and checked; the others stay 0.
std::optional<OptimizeRefusal> ReadOptimizeRanges(const OptimizeInputs& in, int used, OptimizeRanges& out);

// Bar indexes of the period's days: 1 / the count at or beyond the series' ends, else the
// first bar on or after the start day and the last on or before the end day; 0 for none.
std::int32_t StartIndexOfDay(const PriceSeries& prices, double day);
std::int32_t EndIndexOfDay(const PriceSeries& prices, double day);

struct OptimizeRun {
  std::string Method;
  std::vector<OptimizeResultRow> Rows;
  std::vector<std::string> Messages;  // the indicator messages to show, once each
};

struct OptimizeOutcome {
  std::optional<OptimizeRefusal> Refusal;  // nothing ran
  OptimizeRun Run;
};

// Reads and checks the inputs, caps the ranges at the bar count, maps the days and runs
// the method's loop over `prices` (bars 1..count).
OptimizeOutcome RunOptimization(const OptimizeInputs& inputs, const PriceSeries& prices,
                                const OptimizeProgress& progress = {});

}  // namespace pk
