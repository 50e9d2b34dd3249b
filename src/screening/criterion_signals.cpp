// An indicator criterion's signals through its descriptor row.
#include "screening/criterion_signals.h"

#include <string>

namespace pk {

// Works on a copy of the descriptor row, since the row found is const and the screen's own second
// line must not reach it.
Result<SignalArray> IndicatorCriterionSignals(const CriterionInfo& criterion, const PriceSeries& bars,
                                              const ParameterSet& params, const IndicatorContext& ctx,
                                              IndicatorSignalLines& lines) {
  const IndicatorDescriptor* found = FindIndicatorDescriptor(criterion.indicator);
  // A key with no row, or a row without a signal rule, ends here with NotFound.
  if (found == nullptr || !found->IsSignalIndicator())
    return Status(ErrorCode::NotFound, std::string(criterion.key) + " is no signal indicator");
  IndicatorDescriptor row = *found;
  // In the criterion table only EOM (no second line) and TRIX (an exponential line of
  // TRIXMAVLength) set their own.
  if (criterion.line_b.own) {
    row.signal.line_b = criterion.line_b.line_b;
    row.signal.length = criterion.line_b.length;
  }
  // The lines must exist before build reads lines.a, lines.b and lines.n; a failed computation
  // returns its status.
  if (Status s = ComputeSignalLines(row, bars, params, ctx, lines); !s.ok()) return s;
  return row.signal.build(lines.a, lines.b, lines.n, params);
}

}  // namespace pk
