// make-sample-data: writes the made-up sample data folder (catalogue, groups, price files).
//   make-sample-data [--overwrite] <folder>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "sample_data/sample_data.h"

int main(int argc, char** argv) {
  bool overwrite = false;
  std::string folder;
  // --overwrite may come anywhere; the first argument not starting with '-' is the folder. A
  // second folder or any other option clears the folder and stops, which leads to the usage text:
  // "a b" and "-x a" both print it.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--overwrite") {
      overwrite = true;
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: make-sample-data [--overwrite] <folder>\n");
    return 2;
  }
  std::error_code ec;
  // The writer refuses a folder that does not exist (NotFound), so the folder and its parents are
  // made first.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "make-sample-data: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  // Without --overwrite a folder that is not empty is refused; its message is printed and the exit
  // code is 1, as opposed to 2 for bad arguments.
  const pk::Status status = pk::sample::WriteSampleData(pk::DiskFileSystem(), folder, overwrite);
  if (!status.ok()) {
    std::fprintf(stderr, "make-sample-data: %s\n", status.message().c_str());
    return 1;
  }
  std::printf("Sample data written to %s\n", folder.c_str());
  return 0;
}
