// The chart label store, loaded as start-up loads it; every label set it holds is drawn on
// the chart and the printed page, and a new label rewrites the store.
#include <set>

#include "chart/label_library.h"
#include "chart/label_store.h"
#include "fuzz_input.h"
#include "support/chart_session.h"
#include "support/price_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  MemoryFileSystem files;
  const fs::path path = fs::path("/program") / kLabelStoreFileName;
  fuzz::PutFile(files, path, {data, size});
  ChartLabels labels;
  if (!labels.InitStockLabels(files, path).ok()) return 0;
  test::ChartSessionInput session;
  const auto contents = ParseLabelStore(std::string_view(reinterpret_cast<const char*>(data), size));
  std::set<std::string> keys;
  if (contents.ok())
    for (const StoredLabel& label : contents->Labels)
      if (keys.size() < 4) keys.insert(label.Key);
  session.LabelKeys.assign(keys.begin(), keys.end());
  session.Labels = &labels;
  session.Daily = test::RandomWalkBars(60);
  test::RunChartSession(session);
  if (!session.LabelKeys.empty()) {
    const std::int32_t set = labels.ShowStockLabels(session.LabelKeys.front());
    (void)labels.AddStockLabel(set, session.Daily[10].Date, 101.5f, "Ny", 255);
  }
  return 0;
}
