// pk-set-settings: writes values into the program's settings file, keeping every other key.
// A developer tool for set-up scripts; the program itself never takes settings on its
// command line.
//   pk-set-settings [--file <settings.ini>] <section> <key> <value> [<section> <key> <value> ...]
//   pk-set-settings [--file <settings.ini>] --get <section> <key>
// --get prints the stored value and exits 0, or prints nothing and exits 1 when the key is
// not set.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/settings_store.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path file = pk::SettingsStore::DefaultPath();
  if (args.size() >= 2 && args[0] == "--file") {
    file = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() == 3 && args[0] == "--get") {
    const pk::SettingsStore store(file);
    if (!store.Has(args[1], args[2])) return 1;
    std::printf("%s\n", store.Get(args[1], args[2]).c_str());
    return 0;
  }
  if (args.empty() || args.size() % 3 != 0) {
    std::fprintf(stderr,
                 "usage: pk-set-settings [--file <settings.ini>] <section> <key> <value> ...\n"
                 "       pk-set-settings [--file <settings.ini>] --get <section> <key>\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  pk::SettingsStore store(file);
  {
    pk::SettingsStore::Batch batch(store);
    for (size_t i = 0; i < args.size(); i += 3) batch.Save(args[i], args[i + 1], args[i + 2]);
  }
  if (!store.LastWriteStatus().ok()) {
    std::fprintf(stderr, "pk-set-settings: %s\n", store.LastWriteStatus().message().c_str());
    return 1;
  }
  std::printf("Settings written to %s\n", file.c_str());
  return 0;
}
