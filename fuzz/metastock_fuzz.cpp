// A MetaStock folder (its index and data files packed into one input), listed and read
// as the program reads it, and its first daily security charted.
#include "core/metastock_prices.h"
#include "core/metastock_reader.h"
#include "fuzz_input.h"
#include "support/chart_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  MemoryFileSystem files;
  const fs::path folder = "/data/Aktier";
  fuzz::PutPackedFiles(files, folder, {data, size});
  const MetaStockReader reader(files);
  if (auto listing = reader.ListSecurities(folder); listing.ok())
    for (const MetaStockSecurity& security : listing->securities) (void)reader.ReadBars(folder, security);
  const auto names = reader.ReadStockItem(folder);
  if (!names.ok()) return 0;
  bool charted = false;
  for (const std::string& name : *names) {
    const std::string key = folder.generic_string() + ",," + name;
    PriceSeries last;
    std::int32_t count = 0;
    (void)ReadLastPrices(&reader, key, last, count);
    test::ChartSessionInput session;
    if (!ReadMetaStockPrices(reader, key, session.Daily, count).ok() || charted) continue;
    test::RunChartSession(session);
    charted = true;
  }
  return 0;
}
