// What one criterion computes over an object's daily bars: the signal states of an
// indicator criterion, from its indicator's descriptor row.
#pragma once
#include "core/parameter_set.h"
#include "core/price_bar.h"
#include "indicators/indicator_context.h"
#include "indicators/indicator_descriptors.h"
#include "indicators/signal_builders.h"
#include "platform/result.h"
#include "screening/search_criteria.h"

namespace pk {

// The buy and sell states of an indicator criterion: the signal rule of its indicator's
// row (with the screen's own second line where it has one), its lines computed with `ctx`
// into `lines`, which a caller may keep for the next object. An error for a pattern.
Result<SignalArray> IndicatorCriterionSignals(const CriterionInfo& criterion, const PriceSeries& bars,
                                              const ParameterSet& params, const IndicatorContext& ctx,
                                              IndicatorSignalLines& lines);

}  // namespace pk
