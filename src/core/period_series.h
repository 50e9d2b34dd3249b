// Weekly and monthly series built from daily bars, the change since an earlier period,
// and the range scans that scale the chart panes.
#pragma once
#include <cstdint>
#include <span>

#include "core/basic_conversions.h"
#include "core/price_bar.h"
#include "platform/result.h"

namespace pk {

// Period bars from the daily bars 1..n (element 0 is not read). Each period bar: open 0,
// close of its last day, highest high, lowest low, volume summed over all its days, extra 0.
// The output (element 0 all zero) replaces whatever `out` held; no daily bars give no
// period, one bar one period. A day's volume that is no number or infinite (a damaged
// record) is left out of the sum; a period none of whose days has a finite volume keeps the
// plain sum, not finite either, which the volume indicators pass over.
//
// A week begins when a bar's weekday number (Sunday 1 .. Saturday 7) is lower than its
// predecessor's, or its predecessor fell on a Sunday; calendar gaps alone begin nothing.
// A week is dated with the date of its first bar.
void MakeWeeklySeries(const PriceSeries& daily, PriceSeries& out);
// A month begins when the year or the month number grows; dated the 1st at midnight.
void MakeMonthlySeries(const PriceSeries& daily, PriceSeries& out);

// The change of the close at `last_index` against the close of the newest bar dated on or
// before the same day one period earlier (code 0 a day, 1 a week, 2 a month, 3 a year,
// rolled over like DateSerial; any other code targets day 0). The search walks back from
// the array's upper bound. `found` is -1 when such a bar exists with a non-zero close, else
// 0 and the result 0 (also for a last index outside the series). Computed in float32.
float PercentChangeSince(const PriceSeries& series, std::int32_t last_index, std::int32_t period_code,
                         Flag16& found);

// The scans below scale the chart panes: a value that is no number or infinite (a damaged
// record) is passed over, as the panes draw it as no value, so one such value blanks no
// pane.

// The smallest and largest of the finite values widened in; Any is false (and both 0)
// until one came.
struct FiniteRange {
  float Low = 0;
  float High = 0;
  bool Any = false;
  void Widen(float value);
};

// The lowest finite low and highest finite high of bars first..last; where a bar series has
// no finite low (high) the other bound stands for it, and with neither both are 0. An index
// outside the array is an error and leaves the outputs untouched.
Status GetHighLowRange(const PriceSeries& series, std::int32_t first, std::int32_t last, float& low,
                       float& high);

// The smallest and largest finite element of series[first..last] (indexes into the array);
// both NaN when none is finite. An index outside the array is an error and leaves the outputs
// untouched.
Status GetMinMaxInRange(std::span<const float> series, std::int32_t first, std::int32_t last, float& minimum,
                        float& maximum);

// The largest finite element over the whole array (element 0 included), from -3e38.
float MaxOfSeries(std::span<const float> series);
// The smallest finite one of elements 1..count (count, not the array's upper bound; never
// past the array), from 3e38; with skip_zeros non-zero, elements equal to 0 are passed over.
float MinOfSeries(std::span<const float> series, std::int32_t count, Flag16 skip_zeros);

}  // namespace pk
