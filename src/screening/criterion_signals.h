// What one criterion computes over an object's daily bars: the signal states of an
// indicator criterion, or the bars of a pattern criterion.
#pragma once
#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "core/parameter_set.h"
#include "indicators/reversal_patterns.h"
#include "indicators/signal_builders.h"
#include "platform/result.h"
#include "screening/search_criteria.h"

namespace pk {

// The buy and sell states of an indicator criterion, its lines computed with `ctx` (an
// indicator that lacks bars leaves its lines 0). An error for a pattern criterion.
Result<SignalArray> IndicatorCriterionSignals(const CriterionInfo& criterion, const PriceSeries& bars,
                                              const ParameterSet& params, const IndicatorContext& ctx);

}  // namespace pk
