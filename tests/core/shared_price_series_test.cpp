// A shared price series: copies share bars until one of them changes.
#include "core/shared_price_series.h"

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace pk
