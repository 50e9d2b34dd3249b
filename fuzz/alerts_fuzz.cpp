// The alert file, checked at start-up against the newest closes of the objects it names,
// then written back and read again as the alert list does.
#include "core/trigger_file.h"
#include "fuzz_input.h"
#include "monitoring/price_alerts.h"
#include "sample_data/sample_writer.h"
#include "support/price_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  MemoryFileSystem files;
  const fs::path path = fs::path("/program") / kTriggerFileName;
  fuzz::PutFile(files, path, {data, size});
  files.Put("/data/ABJ.prc", sample::EncodePriceFile(test::RandomWalkBars(5)));
  SettingsStore settings("/config/settings.ini", files);
  Catalogue objects;
  objects.InvestmentArray.push_back({"ABJ", "ABJ", 1});
  objects.InvestmentCount = 1;
  AlertPrices prices;
  prices.Store.Files = &files;
  prices.Store.DataFolder = "/data/";
  prices.Objects = &objects;
  TriggerTable table;
  (void)CheckTriggersAtStartup(settings, files, "/program/", prices, table);
  (void)AnyLimitPassed(table);
  for (std::size_t i = 1; i < table.size(); ++i) (void)TriggerLevelsFor(table[i].LastClose);
  if (!WriteTriggerFile(files, path, table).ok()) return 0;
  TriggerTable again;
  if (!ReadTriggerFile(files, path, again).ok() || again.size() != table.size()) __builtin_trap();
  return 0;
}
