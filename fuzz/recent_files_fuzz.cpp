// The recent-files list as start-up reads it from the settings file; paths are added, moved
// and taken out as the File menu does, and the list saved must read back the same.
#include "fuzz_input.h"
#include "shell/recent_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  fuzz::SettingsInput input({data, size});
  SettingsStore& store = input.Store();
  RecentFiles list;
  LoadMRUFileList(list, store);
  if (list.MRULastIndex < -1 || list.MRULastIndex >= kMaxRecentFiles) __builtin_trap();
  for (std::int32_t i = 0; i <= list.MRULastIndex; ++i) {
    (void)FileNameFromPath(list.mnuMRU[static_cast<std::size_t>(i)].Tag);
    (void)CheckForDuplicateMRU(list, list.mnuMRU[static_cast<std::size_t>(i)].Tag);
  }
  if (list.MRULastIndex >= 0) AddMRUItem(list, list.mnuMRU[static_cast<std::size_t>(list.MRULastIndex)].Tag);
  AddMRUItem(list, "/p/Ny portfölj.prt");
  if (list.MRULastIndex >= 1) RemoveMRUItem(list, 1);
  if (!SaveMRUFileList(list, store).ok()) return 0;
  RecentFiles again;
  LoadMRUFileList(again, store);
  if (again.MRULastIndex != list.MRULastIndex) __builtin_trap();
  for (std::int32_t i = 0; i <= list.MRULastIndex; ++i)
    if (again.mnuMRU[static_cast<std::size_t>(i)].Tag != list.mnuMRU[static_cast<std::size_t>(i)].Tag)
      __builtin_trap();
  return 0;
}
