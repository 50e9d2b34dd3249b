// Little-endian field access and reading and writing of fixed-size record files.
#include "core/record_io.h"

namespace pk {

Result<RecordFile> ReadRecordFile(const FileSystem& files, const fs::path& path, size_t record_size) {
  auto bytes = files.ReadAll(path);
  if (!bytes.ok()) return bytes.status();
  return RecordFile{std::move(bytes).value(), record_size};
}

}  // namespace pk
