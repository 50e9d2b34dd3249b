// The stored page settings of the printed chart.
#include "chart/page_settings.h"

#include <limits>
#include <string>

#include "core/setting_forms.h"

namespace pk {

namespace {

constexpr std::string_view kPrint = "PrintSettings";

// The default is given as text and goes through the same parse as stored text, within the full
// 32-bit range.
std::int32_t ReadCode(const SettingsStore& store, std::string_view key, std::string_view dflt) {
  return static_cast<std::int32_t>(ReadSetting(store, kPrint, key, dflt, [](std::string_view t) {
    return WholeText(t, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  }));
}

}  // namespace

PageSettings LoadPrintSettings(const SettingsStore& store) {
  PageSettings page;
  page.Orientation = ReadCode(store, "Orientation", "1");
  page.PaperSize = ReadCode(store, "PaperSize", "9");
  page.PaperBin = ReadCode(store, "Paperbin", "7");
  return page;
}

Status SavePrintSettings(SettingsStore& store, const PageSettings& page) {
  // The batch gathers the three keys so that Flush writes them together; the Status of that write
  // is what the caller gets back.
  SettingsStore::Batch batch(store);
  batch.Save(kPrint, "Orientation", std::to_string(page.Orientation));
  batch.Save(kPrint, "PaperSize", std::to_string(page.PaperSize));
  batch.Save(kPrint, "PaperBin", std::to_string(page.PaperBin));
  return store.Flush();
}

}  // namespace pk
