// CPriceData: one object's daily bars with their weekly and monthly series, answering the
// questions of a printed chart page (bars by period and index, bars by date, ranges).
#pragma once
#include <cstdint>
#include <string>

#include "core/price_bar.h"
#include "platform/result.h"

namespace pk {

// Series codes (the chart's period codes).
inline constexpr std::int32_t kDailySeries = 1;
inline constexpr std::int32_t kWeeklySeries = 2;
inline constexpr std::int32_t kMonthlySeries = 3;

class CPriceData {
 public:
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetName() const { return name_; }
  void SetObjIndex(std::int32_t index) { object_index_ = index; }

  // Copies the daily bars (same bounds), builds the weekly and the monthly series, then sets
  // the six indexes. A failure ends it silently; indexes not yet set keep their values.
  void SetDailySeries(const PriceSeries& daily);

  // A copy of the bar at `index`; an index outside the series is an error.
  Result<PriceBar> GetDailyRecord(std::int32_t index) const { return RecordOf(daily_, index); }
  Result<PriceBar> GetWeeklyRecord(std::int32_t index) const { return RecordOf(weekly_, index); }
  Result<PriceBar> GetMonthlyRecord(std::int32_t index) const { return RecordOf(monthly_, index); }
  // As above by series code; any other code gives a bar with every field 0.
  Result<PriceBar> GetRecord(std::int32_t code, std::int32_t index) const;

  // 1 once a series is set; the last indexes are the upper bounds of the three arrays.
  std::int32_t IndexFirstDaily() const { return index_first_daily_; }
  std::int32_t IndexLastDaily() const { return index_last_daily_; }
  std::int32_t IndexFirstWeekly() const { return index_first_weekly_; }
  std::int32_t IndexLastWeekly() const { return index_last_weekly_; }
  std::int32_t IndexFirstMonthly() const { return index_first_monthly_; }
  std::int32_t IndexLastMonthly() const { return index_last_monthly_; }
  // By series code; 0 for any other code.
  void IndexFirst(std::int32_t code, std::int32_t& index) const;
  void IndexLast(std::int32_t code, std::int32_t& index) const;

  // Exact-day lookups: walking down from the upper bound, the first bar on that whole day
  // (so the later of two wins); -1 when none.
  std::int32_t IndexFromDateDaily(double theDate) const { return FindExactDate(daily_, theDate); }
  std::int32_t IndexFromDateWeekly(double theDate) const { return FindExactDate(weekly_, theDate); }
  std::int32_t IndexFromDateMonthly(double theDate) const { return FindExactDate(monthly_, theDate); }
  // By series code; 0 for any other code.
  void IndexFromDate(std::int32_t code, double date, std::int32_t& index) const;
  // The bar on or before the whole day: 1 when the day is on or before the first bar, the
  // upper bound when on or after the last, else the first i from 1 up with
  // day(i) <= day < day(i + 1); -1 when there is no such i (or no bar). 0 for any other code.
  void IndexAtOrBeforeDate(std::int32_t code, double date, std::int32_t& index) const;

  // The lowest low and highest high of bars IndexFirst..IndexLast (GetHighLowRange: values
  // that are not finite passed over); an index outside the series is an error and leaves the
  // outputs untouched.
  Status GetMinAndMaxDaily(std::int32_t IndexFirst, std::int32_t IndexLast, float& minimum,
                           float& maximum) const;
  Status GetMinAndMaxWeekly(std::int32_t IndexFirst, std::int32_t IndexLast, float& minimum,
                            float& maximum) const;
  // (The name is spelt as its callers know it.)
  Status GetMinAndMaxMontlhy(std::int32_t IndexFirst, std::int32_t IndexLast, float& minimum,
                             float& maximum) const;
  // By series code; any other code leaves the outputs untouched.
  Status GetMinAndMax(std::int32_t code, std::int32_t IndexFirst, std::int32_t IndexLast, float& minimum,
                      float& maximum) const;
  // The smallest and largest finite volume, likewise (0 and 0 when none is finite).
  Status GetMinAndMaxVolume(std::int32_t code, std::int32_t IndexFirst, std::int32_t IndexLast,
                            float& minimum, float& maximum) const;

 private:
  static void BuildMonthly(const PriceSeries& daily, PriceSeries& monthly);
  static void BuildWeekly(const PriceSeries& daily, PriceSeries& weekly);
  static Status FindHighLow(const PriceSeries& series, std::int32_t first, std::int32_t last, float& minimum,
                            float& maximum);
  static Status FindVolumeRange(const PriceSeries& series, std::int32_t first, std::int32_t last,
                                float& minimum, float& maximum);
  static std::int32_t FindExactDate(const PriceSeries& series, double date);
  static std::int32_t FindDateAtOrBefore(const PriceSeries& series, double date);
  static Result<PriceBar> RecordOf(const PriceSeries& series, std::int32_t index);
  // The series of a code, or nullptr for any other code.
  const PriceSeries* SeriesOf(std::int32_t code) const;

  std::string name_;
  std::int32_t object_index_ = 0;  // stored, read by nothing
  PriceSeries daily_, weekly_, monthly_;
  std::int32_t index_first_daily_ = 0, index_last_daily_ = 0;
  std::int32_t index_first_weekly_ = 0, index_last_weekly_ = 0;
  std::int32_t index_first_monthly_ = 0, index_last_monthly_ = 0;
};

}  // namespace pk
