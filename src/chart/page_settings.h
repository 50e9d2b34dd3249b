// The stored page settings of the printed chart: orientation, paper size and paper bin
// as printer codes, kept as plain numbers so that unknown codes come back unchanged.
#pragma once
#include <cstdint>

#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

struct PageSettings {
  std::int32_t Orientation = 1;  // 1 portrait, 2 landscape
  std::int32_t PaperSize = 9;    // 9 A4
  std::int32_t PaperBin = 7;     // 7 automatic
};

// Section "PrintSettings": "Orientation", "PaperSize", "Paperbin" as 32-bit whole
// numbers; a text that is no such number takes that key's default.
PageSettings LoadPrintSettings(const SettingsStore& store);
// Writes "Orientation", "PaperSize", "PaperBin" as decimal text in one write.
Status SavePrintSettings(SettingsStore& store, const PageSettings& page);

}  // namespace pk
