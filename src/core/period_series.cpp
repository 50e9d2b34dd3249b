// Period builders, change since an earlier period and range scans.
#include "core/period_series.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/day_numbers.h"

namespace pk {

namespace {

// The period being collected. Volume is summed in double and stored as float32. A day's
// volume that is no number or infinite (a damaged record) is left out of the sum, so that
// one such day does not take the volume of the whole period; a period without a usable
// volume keeps the sum of its days, which is not finite either.
struct RunningPeriod {
  double date = 0;
  float high = 0;
  float low = 0;
  double volume = 0;      // of the days with a usable volume
  double all_volume = 0;  // of every day
  bool usable = false;

  void Start(const PriceBar& bar, double period_date) {
    date = period_date;
    high = bar.High;
    low = bar.Low;
    volume = all_volume = 0;
    usable = false;
  }
  void Add(const PriceBar& bar) {
    all_volume += bar.Volume;
    if (std::isfinite(bar.Volume)) {
      volume += bar.Volume;
      usable = true;
    }
    if (bar.High > high) high = bar.High;
    if (!(low <= bar.Low)) low = bar.Low;
  }
  PriceBar Close(float close, double period_date) const {
    PriceBar bar;
    bar.Date = period_date;
    bar.Close = close;
    bar.High = high;
    bar.Low = low;
    bar.Volume = static_cast<float>(usable ? volume : all_volume);
    return bar;
  }
};

double FirstOfMonth(double day_number) {
  const CalendarDate d = FromDayNumber(day_number);
  return ToDayNumber(d.year, d.month, 1);
}

// One builder for both periods. `rule.Begins(bar)` says whether `bar` begins a new period
// after the bar passed before it; weeks are dated by their first bar, months by the 1st of
// the month of their last bar.
template <class Rule>
void BuildPeriods(const PriceSeries& daily, PriceSeries& out, Rule rule) {
  PriceSeries result(1);
  const int n = BarCount(daily);
  if (n >= 1) {
    result.reserve(static_cast<size_t>(n) / Rule::kTypicalDays + 2);
    RunningPeriod running;
    running.Start(daily[1], daily[1].Date);
    running.Add(daily[1]);
    rule.Begins(daily[1]);
    for (int i = 2; i <= n; ++i) {
      const PriceBar& bar = daily[static_cast<size_t>(i)];
      if (rule.Begins(bar)) {
        const PriceBar& previous = daily[static_cast<size_t>(i) - 1];
        result.push_back(running.Close(previous.Close, rule.PeriodDate(running.date, previous.Date)));
        running.Start(bar, bar.Date);
      }
      running.Add(bar);
    }
    const PriceBar& last = daily[static_cast<size_t>(n)];
    result.push_back(running.Close(last.Close, rule.PeriodDate(running.date, last.Date)));
  }
  out = std::move(result);
}

// A week begins when the weekday number falls, or after a Sunday.
struct WeekRule {
  static constexpr size_t kTypicalDays = 4;
  int previous_weekday = 0;
  bool Begins(const PriceBar& bar) {
    const int weekday = Weekday(bar.Date);
    const bool begins = weekday < previous_weekday || previous_weekday == 1;
    previous_weekday = weekday;
    return begins;
  }
  static double PeriodDate(double first_date, double /*last_date*/) { return first_date; }
};

// A month begins when the year or the month number grows. The calendar month of the bar
// before is kept as a range of days, so most bars need no date conversion.
struct MonthRule {
  static constexpr size_t kTypicalDays = 20;
  CalendarDate previous;
  double month_begin = 1, month_end = 0;  // [begin, end) of the previous bar's month
  bool Begins(const PriceBar& bar) {
    const auto day =
        static_cast<double>(static_cast<long>(bar.Date));  // the whole day, as FromDayNumber takes it
    if (day >= month_begin && day < month_end) return false;
    const CalendarDate d = FromDayNumber(bar.Date);
    const bool begins = d.year > previous.year || d.month > previous.month;
    previous = d;
    month_begin = ToDayNumber(d.year, d.month, 1);
    month_end = d.month == 12 ? ToDayNumber(d.year + 1, 1, 1) : ToDayNumber(d.year, d.month + 1, 1);
    return begins;
  }
  static double PeriodDate(double /*first_date*/, double last_date) { return FirstOfMonth(last_date); }
};

bool IndexInArray(size_t size, std::int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

Status IndexError(std::int32_t first, std::int32_t last, size_t size) {
  return Status(ErrorCode::InvalidArgument, "range " + std::to_string(first) + ".." + std::to_string(last) +
                                                " outside a series of upper bound " +
                                                std::to_string(static_cast<long>(size) - 1));
}

}  // namespace

void MakeWeeklySeries(const PriceSeries& daily, PriceSeries& out) {
  BuildPeriods(daily, out, WeekRule{});
}

void MakeMonthlySeries(const PriceSeries& daily, PriceSeries& out) {
  BuildPeriods(daily, out, MonthRule{});
}

float PercentChangeSince(const PriceSeries& series, std::int32_t last_index, std::int32_t period_code,
                         Flag16& found) {
  found = kFlagFalse;
  if (!IndexInArray(series.size(), last_index)) return 0;
  const CalendarDate d = FromDayNumber(series[static_cast<size_t>(last_index)].Date);
  double target = 0;
  switch (period_code) {
    case 0:
      target = DateSerial(d.year, d.month, d.day - 1);
      break;
    case 1:
      target = DateSerial(d.year, d.month, d.day - 7);
      break;
    case 2:
      target = DateSerial(d.year, d.month - 1, d.day);
      break;
    case 3:
      target = DateSerial(d.year - 1, d.month, d.day);
      break;
    default:
      break;
  }
  const double target_day = std::floor(target);
  for (int i = BarCount(series); i >= 1; --i) {
    const PriceBar& bar = series[static_cast<size_t>(i)];
    if (std::floor(bar.Date) > target_day) continue;
    if (bar.Close == 0) return 0;
    found = kFlagTrue;
    return series[static_cast<size_t>(last_index)].Close / bar.Close - 1.0f;
  }
  return 0;
}

void FiniteRange::Widen(float value) {
  if (!std::isfinite(value)) return;
  Low = Any ? std::min(Low, value) : value;
  High = Any ? std::max(High, value) : value;
  Any = true;
}

Status GetHighLowRange(const PriceSeries& series, std::int32_t first, std::int32_t last, float& low,
                       float& high) {
  if (!IndexInArray(series.size(), first) || (last > first && !IndexInArray(series.size(), last)))
    return IndexError(first, last, series.size());
  FiniteRange lows;
  FiniteRange highs;
  for (std::int32_t i = first; i <= std::max(first, last); ++i) {
    lows.Widen(series[static_cast<size_t>(i)].Low);
    highs.Widen(series[static_cast<size_t>(i)].High);
  }
  low = lows.Any ? lows.Low : highs.Low;
  high = highs.Any ? highs.High : lows.High;
  return Status::Ok();
}

Status GetMinMaxInRange(std::span<const float> series, std::int32_t first, std::int32_t last, float& minimum,
                        float& maximum) {
  if (!IndexInArray(series.size(), first) || !IndexInArray(series.size(), last))
    return IndexError(first, last, series.size());
  FiniteRange range;
  for (std::int32_t i = first; i <= last; ++i) range.Widen(series[static_cast<size_t>(i)]);
  minimum = range.Any ? range.Low : std::numeric_limits<float>::quiet_NaN();
  maximum = range.Any ? range.High : std::numeric_limits<float>::quiet_NaN();
  return Status::Ok();
}

float MaxOfSeries(std::span<const float> series) {
  float high = -3e38f;
  for (float x : series)
    if (std::isfinite(x) && x > high) high = x;
  return high;
}

float MinOfSeries(std::span<const float> series, std::int32_t count, Flag16 skip_zeros) {
  float low = 3e38f;
  const size_t end =
      std::min<size_t>(count < 0 ? 0 : static_cast<size_t>(count), series.empty() ? 0 : series.size() - 1);
  for (size_t i = 1; i <= end; ++i) {
    const float x = series[i];
    if (skip_zeros != 0 && x == 0) continue;
    if (std::isfinite(x) && x < low) low = x;
  }
  return low;
}

}  // namespace pk
