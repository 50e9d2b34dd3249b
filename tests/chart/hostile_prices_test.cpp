// Price files whose values once drove the chart into undefined behaviour: each is read as
// an object's prices and taken through the chart, the printed page and every indicator.
// The sanitizer build of these tests turns any undefined behaviour into a failure.
#include <gtest/gtest.h>

#include "core/price_files.h"
#include "platform/message_presenter.h"
#include "support/chart_session.h"
#include "support/testdata.h"

namespace pk {
namespace {

class HostilePriceFile : public testing::TestWithParam<const char*> {};

TEST_P(HostilePriceFile, GoesThroughTheChartThePrintedPageAndTheIndicators) {
  PK_REQUIRE_TESTDATA("hostile");
  PriceStore store;
  store.DataFolder = test::TestDataDir() / "hostile";
  RecordingPresenter presenter;
  const LanguageState language;
  test::ChartSessionInput session;
  ASSERT_TRUE(ReadPriceFile(store, GetParam(), session.Daily, {&presenter, &language}).ok());
  ASSERT_EQ(BarCount(session.Daily), 2);
  EXPECT_GT(test::RunChartSession(session), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HostilePriceFile,
                         testing::Values("price-file-huge-low", "price-file-huge-range"));

}  // namespace
}  // namespace pk
