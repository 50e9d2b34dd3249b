// The alert file, read, written back and read again as the alert list does.
#include "core/trigger_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pk;
  MemoryFileSystem files;
  const fs::path path = fs::path("/program") / kTriggerFileName;
  fuzz::PutFile(files, path, {data, size});
  TriggerTable table;
  if (!ReadTriggerFile(files, path, table).ok()) return 0;
  if (!WriteTriggerFile(files, path, table).ok()) return 0;
  TriggerTable again;
  if (!ReadTriggerFile(files, path, again).ok() || again.size() != table.size()) __builtin_trap();
  return 0;
}
