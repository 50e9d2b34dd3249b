// Reading and writing the alert file.
#include "core/trigger_file.h"

#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk {

// The whole file is read into a local table first, so the caller's table is untouched when the
// read fails part way.
Status ReadTriggerFile(const FileSystem& files, const fs::path& path, TriggerTable& table) {
  auto file = ReadRecordFile(files, path, kTriggerRecordSize);
  if (!file.ok()) return file.status();
  const RecordView view = file->view();
  const size_t n = view.count();
  // The table is 1-based: n records need n + 1 elements, and element 0 stays a default record with
  // no alert.
  TriggerTable read(n + 1);
  for (size_t k = 1; k <= n; ++k) {
    const auto r = view.record(k);
    TriggerRecord& t = read[k];
    t.ObjectName = ReadFixedText(r, 0, 20);
    t.Registered = GetF64(r, 20);
    t.UpperLimit = GetF32(r, 28);
    t.LowerLimit = GetF32(r, 32);
    t.Zone = GetI32(r, 36);
    t.LastClose = GetF32(r, 40);
  }
  // The caller's table is replaced only here, after every record has been decoded.
  table = std::move(read);
  return Status::Ok();
}

Status WriteTriggerFile(FileSystem& files, const fs::path& path, const TriggerTable& table) {
  RecordWriter writer(kTriggerRecordSize);
  // Element 0 holds no alert and is never written; a table of one element or none gives a file
  // with no records.
  for (size_t k = 1; k < table.size(); ++k) {
    const TriggerRecord& t = table[k];
    // Each field goes to the same byte offset the reader takes it from, so a written file reads
    // back field for field.
    const auto r = writer.Add();
    WriteFixedText(r, 0, 20, t.ObjectName);
    PutF64(r, 20, t.Registered);
    PutF32(r, 28, t.UpperLimit);
    PutF32(r, 32, t.LowerLimit);
    PutI32(r, 36, t.Zone);
    PutF32(r, 40, t.LastClose);
  }
  return writer.WriteTo(files, path);
}

}  // namespace pk
