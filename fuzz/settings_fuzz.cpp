// The settings file, read as start-up reads the chart, indicator, FishNet and page
// settings from it; the chart it describes is then drawn, printed and its indicators run.
#include "chart/chart_settings.h"
#include "chart/page_settings.h"
#include "fuzz_input.h"
#include "support/chart_session.h"
#include "support/price_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  fuzz::SettingsInput input({data, size});
  SettingsStore& store = input.Store();
  ChartSettingsState charts;
  InitChartTable(charts);
  LoadGraphSettings(store, charts);
  test::ChartSessionInput session;
  LoadIndicatorSettings(session.Parameters, store);
  LoadFishSettings(session.Parameters, store);
  (void)LoadPrintSettings(store);
  session.Chart = ActiveChart(charts);
  session.Daily = test::RandomWalkBars(60);
  test::RunChartSession(session);
  // The chart settings written back keep what the damaged lines held aside.
  (void)SaveGraphSettings(store, charts);
  return 0;
}
