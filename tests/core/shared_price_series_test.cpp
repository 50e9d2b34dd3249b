// A shared price series: copies share bars until one of them changes.
#include "core/shared_price_series.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pk {
namespace {

PriceSeries Days(std::initializer_list<double> days) {
  PriceSeries bars = EmptyPriceSeries();
  for (double day : days) bars.push_back(PriceBar{day, 0, 0, 0, 0, 0, 0});
  return bars;
}

TEST(SharedPriceSeries, AChangeThroughOneCopyLeavesTheOthers) {
  const SharedPriceSeries drawn(Days({100, 101, 102}));
  SharedPriceSeries kept = drawn;
  EXPECT_EQ(&kept.Series(), &drawn.Series());  // no bars copied
  kept[2].Date = 99;
  EXPECT_EQ(drawn, Days({100, 101, 102}));
  EXPECT_EQ(kept, Days({100, 99, 102}));
  // What a copy knows of its order follows its own bars.
  EXPECT_TRUE(drawn.DaysAscending());
  EXPECT_FALSE(kept.DaysAscending());
  kept.resize(2);
  EXPECT_TRUE(kept.DaysAscending());
}

TEST(SharedPriceSeries, DaysAscendByWholeDaysFromBarOne) {
  EXPECT_TRUE(SharedPriceSeries().DaysAscending());
  EXPECT_TRUE(SharedPriceSeries(Days({100.9, 100.1, 101})).DaysAscending());  // one day twice
  EXPECT_FALSE(SharedPriceSeries(Days({100, 99.5})).DaysAscending());
  EXPECT_FALSE(SharedPriceSeries(Days({100, std::nan(""), 101})).DaysAscending());
}

}  // namespace
}  // namespace pk
