// The day list's group settings: the catalogue's group file and the settings file packed
// into one input ("Category.dat", "settings.ini"), read as start-up reads them in either
// storage mode; the group boxes laid out, every other box ticked and stored, and a second
// read must give the ticks stored.
#include "core/catalogue.h"
#include "fuzz_input.h"
#include "monitoring/stock_list_settings.h"
#include "platform/message_presenter.h"
#include "shell/object_table_startup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  for (const bool metastock : {false, true}) {
    MemoryFileSystem files;
    fuzz::PutPackedFiles(files, "/c", {data, size});
    if (files.Get("/c/settings.ini") == nullptr) files.Put("/c/settings.ini", Bytes{});
    SettingsStore store("/c/settings.ini", files);
    ShellState state;
    state.Startup.MetaStockMode = metastock;
    RecordingPresenter presenter;
    const LanguageState language;
    const Messenger none{&presenter, &language};
    if (metastock) {
      // The folders' own names from the group file's lines, as if found below the data folder.
      Catalogue groups;
      (void)ReadGroupInfoFile(files, fs::path("/c") / kGroupInfoFileName, groups, none);
      for (std::size_t g = 1; g < groups.GroupNames.size() && g <= 64; ++g)
        state.Startup.MetaStockFolders.push_back(fs::path("/data") / std::string(groups.GroupNames[g]));
    } else {
      (void)ReadGroupInfoFile(files, fs::path("/c") / kGroupInfoFileName, state.Objects.Objects, none);
    }
    LoadStockListSettings(state, store);
    const Catalogue& catalogue = state.Objects.Objects;
    const std::vector<std::string> names =
        StockListGroupNames(catalogue, metastock, state.Startup.MetaStockFolders);
    const std::vector<GroupBoxPlace> boxes = BuildGroupCheckBoxes(names, state.GroupIncludeFlags);
    std::vector<bool> ticked(boxes.size());
    for (std::size_t i = 0; i < ticked.size(); ++i) ticked[i] = i % 2 == 0;
    std::vector<bool> flags = state.GroupIncludeFlags;
    if (!SaveStockListSettings(ticked, catalogue.GroupCount, flags, store).ok()) continue;
    LoadStockListSettings(state, store);
    for (std::int32_t n = 1; n <= catalogue.GroupCount && static_cast<std::size_t>(n) <= ticked.size(); ++n)
      if (state.GroupIncludeFlags[static_cast<std::size_t>(n)] != ticked[static_cast<std::size_t>(n - 1)])
        __builtin_trap();
  }
  return 0;
}
