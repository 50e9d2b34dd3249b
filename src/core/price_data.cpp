// The price data class over the shared period builders and range scan.
#include "core/price_data.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/period_series.h"

namespace pk {

namespace {

// One less than the vector's size, so -1 for an empty vector and 0 for a series holding only the
// zero bar; every bounds check here compares against it.
std::int32_t UpperBound(const PriceSeries& series) {
  return static_cast<std::int32_t>(series.size()) - 1;
}

Status OutsideSeries(std::int32_t index, const PriceSeries& series) {
  return Status(ErrorCode::InvalidArgument, "index " + std::to_string(index) +
                                                " outside a series of upper bound " +
                                                std::to_string(UpperBound(series)));
}

}  // namespace

// Weekly and monthly are rebuilt from the member copy, so all three series describe the same days;
// the indexes are set last, so they change only once all three builds have returned. For 10 daily
// bars plus element 0, the size is 11 and the last daily index is 10.
void CPriceData::SetDailySeries(const PriceSeries& daily) {
  try {
    daily_ = daily;
    BuildWeekly(daily_, weekly_);
    BuildMonthly(daily_, monthly_);
    // An empty input yields last indexes of -1 (daily) and 0 (weekly, monthly), so first > last
    // marks a series without bars.
    index_first_daily_ = 1;
    index_last_daily_ = UpperBound(daily_);
    index_first_weekly_ = 1;
    index_last_weekly_ = UpperBound(weekly_);
    index_first_monthly_ = 1;
    index_last_monthly_ = UpperBound(monthly_);
  } catch (const std::exception&) {
    // Swallowed: the page then works with the indexes it had.
  }
}

void CPriceData::BuildMonthly(const PriceSeries& daily, PriceSeries& monthly) {
  MakeMonthlySeries(daily, monthly);
}
void CPriceData::BuildWeekly(const PriceSeries& daily, PriceSeries& weekly) {
  MakeWeeklySeries(daily, weekly);
}

// Callers handle nullptr differently: GetRecord returns a zero bar, the index getters return 0,
// and the min/max getters return Ok without writing their outputs.
const PriceSeries* CPriceData::SeriesOf(std::int32_t code) const {
  switch (code) {
    case kDailySeries:
      return &daily_;
    case kWeeklySeries:
      return &weekly_;
    case kMonthlySeries:
      return &monthly_;
    default:
      return nullptr;
  }
}

Result<PriceBar> CPriceData::RecordOf(const PriceSeries& series, std::int32_t index) {
  // Index 0 passes the check and returns the unused zero bar.
  if (index < 0 || index > UpperBound(series)) return OutsideSeries(index, series);
  return series[static_cast<size_t>(index)];
}

Result<PriceBar> CPriceData::GetRecord(std::int32_t code, std::int32_t index) const {
  const PriceSeries* series = SeriesOf(code);
  if (series == nullptr) return PriceBar{};
  return RecordOf(*series, index);
}

void CPriceData::IndexFirst(std::int32_t code, std::int32_t& index) const {
  switch (code) {
    case kDailySeries:
      index = index_first_daily_;
      break;
    case kWeeklySeries:
      index = index_first_weekly_;
      break;
    case kMonthlySeries:
      index = index_first_monthly_;
      break;
    default:
      index = 0;
  }
}

void CPriceData::IndexLast(std::int32_t code, std::int32_t& index) const {
  switch (code) {
    case kDailySeries:
      index = index_last_daily_;
      break;
    case kWeeklySeries:
      index = index_last_weekly_;
      break;
    case kMonthlySeries:
      index = index_last_monthly_;
      break;
    default:
      index = 0;
  }
}

void CPriceData::IndexFromDate(std::int32_t code, double date, std::int32_t& index) const {
  const PriceSeries* series = SeriesOf(code);
  index = series == nullptr ? 0 : FindExactDate(*series, date);
}

void CPriceData::IndexAtOrBeforeDate(std::int32_t code, double date, std::int32_t& index) const {
  const PriceSeries* series = SeriesOf(code);
  index = series == nullptr ? 0 : FindDateAtOrBefore(*series, date);
}

// Only whole days are compared. The scan runs newest to oldest, so with duplicate days the newest
// one wins; element 0 is never matched, and no match gives -1.
std::int32_t CPriceData::FindExactDate(const PriceSeries& series, double date) {
  const double day = std::floor(date);
  for (std::int32_t i = UpperBound(series); i >= 1; --i)
    if (std::floor(series[static_cast<size_t>(i)].Date) == day) return i;
  return -1;
}

// Assumes dates ascend. With bar days 100, 101, 104, a target of 103 gives 2, 99 gives 1 (clamped,
// not -1) and 200 gives 3. Only a series without bars, or one out of order, gives -1.
std::int32_t CPriceData::FindDateAtOrBefore(const PriceSeries& series, double date) {
  const std::int32_t n = UpperBound(series);
  if (n < 1) return -1;
  const double day = std::floor(date);
  auto day_of = [&](std::int32_t i) { return std::floor(series[static_cast<size_t>(i)].Date); };
  if (day_of(1) >= day) return 1;
  if (day_of(n) <= day) return n;
  for (std::int32_t i = 1; i < n; ++i)
    if (day_of(i) <= day && day_of(i + 1) > day) return i;
  return -1;
}

Status CPriceData::FindHighLow(const PriceSeries& series, std::int32_t first, std::int32_t last,
                               float& minimum, float& maximum) {
  return GetHighLowRange(series, first, last, minimum, maximum);
}

Status CPriceData::FindVolumeRange(const PriceSeries& series, std::int32_t first, std::int32_t last,
                                   float& minimum, float& maximum) {
  // As in GetHighLowRange, last is checked only when it exceeds first; a last at or below first
  // scans just bar first.
  if (first < 0 || first > UpperBound(series)) return OutsideSeries(first, series);
  if (last > first && last > UpperBound(series)) return OutsideSeries(last, series);
  FiniteRange range;
  for (std::int32_t i = first; i <= std::max(first, last); ++i)
    range.Widen(series[static_cast<size_t>(i)].Volume);
  // With no finite volume in the range, both outputs are 0, not NaN as in GetMinMaxInRange.
  minimum = range.Low;
  maximum = range.High;
  return Status::Ok();
}

// On an index error, minimum and maximum keep whatever the caller passed in.
Status CPriceData::GetMinAndMaxDaily(std::int32_t IndexFirst, std::int32_t IndexLast, float& minimum,
                                     float& maximum) const {
  return FindHighLow(daily_, IndexFirst, IndexLast, minimum, maximum);
}

Status CPriceData::GetMinAndMaxWeekly(std::int32_t IndexFirst, std::int32_t IndexLast, float& minimum,
                                      float& maximum) const {
  return FindHighLow(weekly_, IndexFirst, IndexLast, minimum, maximum);
}

Status CPriceData::GetMinAndMaxMontlhy(std::int32_t IndexFirst, std::int32_t IndexLast, float& minimum,
                                       float& maximum) const {
  return FindHighLow(monthly_, IndexFirst, IndexLast, minimum, maximum);
}

Status CPriceData::GetMinAndMax(std::int32_t code, std::int32_t IndexFirst, std::int32_t IndexLast,
                                float& minimum, float& maximum) const {
  const PriceSeries* series = SeriesOf(code);
  // An unknown code counts as success but leaves minimum and maximum unwritten, so callers must
  // initialise them first.
  if (series == nullptr) return Status::Ok();
  return FindHighLow(*series, IndexFirst, IndexLast, minimum, maximum);
}

// Uses the same code lookup as GetMinAndMax, but scans Volume rather than High and Low.
Status CPriceData::GetMinAndMaxVolume(std::int32_t code, std::int32_t IndexFirst, std::int32_t IndexLast,
                                      float& minimum, float& maximum) const {
  const PriceSeries* series = SeriesOf(code);
  if (series == nullptr) return Status::Ok();
  return FindVolumeRange(*series, IndexFirst, IndexLast, minimum, maximum);
}

}  // namespace pk
