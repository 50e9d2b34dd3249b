// The catalogue and the group names (packed into one input, with price files beside
// them), read as start-up reads them; then every object is looked up by name and group and
// its price file read, as the object selection does.
#include "core/catalogue.h"
#include "core/price_files.h"
#include "fuzz_input.h"
#include "platform/message_presenter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  MemoryFileSystem files;
  const fs::path folder = "/data";
  fuzz::PutPackedFiles(files, folder, {data, size});
  RecordingPresenter presenter;
  const LanguageState language;
  const Messenger messenger{&presenter, &language};
  Catalogue catalogue;
  if (ReadObjectInfoFile(files, folder / kObjectInfoFileName, catalogue, messenger).ok())
    DescrambleObjectInfo(catalogue);
  if (ReadGroupInfoFile(files, folder / kGroupInfoFileName, catalogue, messenger).ok())
    BlankUnusedGroups(catalogue);
  PriceStore store;
  store.Files = &files;
  store.DataFolder = "/data/";
  const std::int32_t shown = std::min<std::int32_t>(catalogue.InvestmentCount, 64);
  for (std::int32_t i = 1; i <= shown && static_cast<std::size_t>(i) < catalogue.InvestmentArray.size();
       ++i) {
    const InvestInfo& info = catalogue.InvestmentArray[static_cast<std::size_t>(i)];
    (void)FindObjectIndex(catalogue, info.DisplayName);
    const std::int32_t group = info.GroupNumber;
    if (group >= 0 && static_cast<std::size_t>(group) < catalogue.GroupNames.size())
      (void)GroupIndexFromName(catalogue, catalogue.GroupNames[static_cast<std::size_t>(group)]);
    PriceSeries prices;
    (void)ReadPriceFile(store, info.FileCode, prices, messenger);
  }
  return 0;
}
