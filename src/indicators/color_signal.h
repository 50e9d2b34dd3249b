// Colour signalling: for the indicator chosen by name, one flag per bar of the chart's
// period, true while that indicator's signal state is buy.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/basic_conversions.h"
#include "core/messages.h"
#include "core/parameter_set.h"
#include "core/price_bar.h"

namespace pk {

// One flag per bar, 1-based (element 0 unused): -1 buy state, 0 sell or no state yet.
using ColorSignalFlags = std::vector<Flag16>;

// The bars a chart of `period` draws, in real prices: the daily bars for 1 (and for any
// code other than 2 or 3), their weekly bars for 2, their monthly bars for 3.
PriceSeries PeriodBars(const PriceSeries& daily, std::int32_t period);

// Flags for the bars of the chart's period built from `daily`, so flag i belongs to the
// bar the price pane draws at index i; never on logarithms, whatever the price scale.
//
// `name` is trimmed of blanks and compared, letter case included, with the 11 signal
// indicator names; any other name computes nothing and leaves every flag false. The
// indicators run with messages on: one that lacks bars shows its too-few-prices message
// through `messenger`, its lines stay 0 and every flag false. A flag is true where the
// row's signal rule gives +1 (for the SAR: where it is long, bar 1 included). No bars: no
// flags and no message.
ColorSignalFlags BuildColorSignalArray(std::string_view name, const PriceSeries& daily, std::int32_t period,
                                       const ParameterSet& params, const Messenger& messenger);

// The same over bars the chart has already built for its period (`period` as above).
ColorSignalFlags BuildColorSignalFromBars(std::string_view name, const PriceSeries& period_bars,
                                          std::int32_t period, const ParameterSet& params,
                                          const Messenger& messenger);

}  // namespace pk
