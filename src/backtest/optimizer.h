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
#include "core/parameter_set.h"
#include "core/price_bar.h"
#include "indicators/indicator_descriptors.h"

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
  // Worker threads: 0 lets the run choose (the machine's cores for a large grid, one for
  // a small one). The rows and messages are the same for any count.
  int Threads = 0;
};

// The ranges of a run, read and checked; index 0..2 for parameters 1..3.
struct OptimizeRanges {
  std::int32_t Start[3] = {0, 0, 0};
  std::int32_t Stop[3] = {0, 0, 0};
  std::int32_t Step = 1;
};

// Reports the percentage of combinations done: on one thread before each combination,
// on several whenever the whole percentage of finished ones grows; 100 at the end.
// Always called on the thread that runs the optimisation.
using OptimizeProgress = std::function<void(int percent)>;

// How a method's second range runs.
enum class OptimizeSecond : std::uint8_t {
  Full,                  // every P2 of the range
  RaisedToFirst,         // P2 starts at the first value of its range not below P1
  OnePassWithoutOption,  // without the second option one pass per P1, row P2 = 0
  RowByOption,           // every P2, but the rows carry it only with the second option
};

// A method of the optimiser: the indicator-table row whose lines and signal rule it
// trades, the ranges it reads, and the parameter-set fields P1..P3 vary (a result row is
// taken over into them). The last used field is the length of the row's second line;
// the ones before it feed the row's own line. "Parabolic" varies its step (P1 / 100).
struct OptimizeMethod {
  std::string_view Name;       // as the dialog lists it
  std::string_view Indicator;  // key of its indicator-table row
  int Ranges;                  // 0, 2 or 3
  ParameterRef Fields[3];      // null: none
  ParameterRef SecondOption;   // P2 is taken over only with it set; null: always
  OptimizeSecond Second;
  bool StepIsFirst;  // "Parabolic": the step, not P1, is written
  // The row's signal rule under the options in force as the simulator walks it itself;
  // null, or a step of kind States: the row's builder makes the states.
  OptimizeStep (*Step)(const ParameterSet& options) = nullptr;
};

// The ten methods, in the order the dialog lists them.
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
