// The alert file "triggers.dta": one record per price alert, read into and written from
// the 1-based alert table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

// One price alert.
struct TriggerRecord {
  std::string ObjectName;  // 20 characters: the object's display name
  double Registered = 0;   // day number of the registration
  float UpperLimit = 0;
  float LowerLimit = 0;
  std::int32_t Zone = 0;  // 2, 1, 0, -1 or -2
  float LastClose = 0;    // the last close seen
  bool operator==(const TriggerRecord&) const = default;
};

// "triggers.dta": 44-byte records, no header, little-endian:
//   0  20  ObjectName   Windows-1252, blank-padded
//  20   8  Registered   float64
//  28   4  UpperLimit   float32
//  32   4  LowerLimit   float32
//  36   4  Zone         int32
//  40   4  LastClose    float32
inline constexpr size_t kTriggerRecordSize = 44;
inline constexpr char kTriggerFileName[] = "triggers.dta";

// The alert table: alerts at 1..upper bound (the upper bound is the count), element 0 none.
using TriggerTable = std::vector<TriggerRecord>;
inline std::int32_t TriggerCount(const TriggerTable& t) {
  return t.empty() ? 0 : static_cast<std::int32_t>(t.size()) - 1;
}

// Replaces the table by the n = length div 44 records (a zero-filled table first). On a
// failure the table stays as it was and the error comes back: ErrorCode::NotFound when the
// file does not exist (which the alert routines treat as no alerts), another code otherwise.
Status ReadTriggerFile(const FileSystem& files, const fs::path& path, TriggerTable& table);

// Writes alerts 1..upper bound (none: an empty file) through a temporary file and a
// rename; on a failure the old file stays and the error comes back.
Status WriteTriggerFile(FileSystem& files, const fs::path& path, const TriggerTable& table);

}  // namespace pk
