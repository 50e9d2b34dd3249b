// The preferences' rules and keys.
#include "shell/preferences.h"

#include <algorithm>

#include "core/basic_conversions.h"
#include "shell/startup_settings.h"

namespace pk {

std::int16_t SteppedCycleLength(std::string_view text, int step) {
  // Adding the step in 32 bits lets "32767" with step 1 reach 32768, which the clamp then brings
  // back to 32767 instead of wrapping to a negative length.
  const std::int32_t value = CInt(Val(text)) + step;
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

std::int16_t AppliedCycleLength(std::string_view text) {
  // The floor applies after conversion: "3" or empty text gives 10, while "25" stays 25.
  return std::max(CInt(Val(text)), kMinimumCycleLength);
}

std::string StoredDataPath(std::string_view typed) {
  return std::string(TrimBlanks(typed));
}

DataPathChange CompareDataPath(std::string_view typed, std::string_view stored, const FileSystem& files) {
  const std::string path = StoredDataPath(typed);
  // Both sides are trimmed but letter case still counts, so " C:\Data " matches "C:\Data" while
  // "c:\data" is reported as a change.
  if (path == TrimBlanks(stored)) return DataPathChange::Unchanged;
  return FolderExists(path, files) ? DataPathChange::ExistingFolder : DataPathChange::MissingFolder;
}

Status SavePreferenceKeys(SettingsStore& store, const ParameterState& parameters, bool show_indicator_errors,
                          bool use_saved_toolbar_settings) {
  {
    // The batch gathers the saves so that all five keys go out in one write of the settings file.
    SettingsStore::Batch batch(store);
    batch.Save("Indicator", "CycleLenth", std::to_string(parameters.CycleLength));
    // Any GraphAtStartup value other than 1 is stored as "0".
    batch.Save("Indicator", "ShowGraphAtStartup", parameters.GraphAtStartup == 1 ? "1" : "0");
    batch.Save("Indicator", "UseGeneralIndicatorParameters", BoolText(parameters.UseGeneralParameters));
    batch.Save("ErrorHandling", "ShowIndicatorErrorMessage", BoolText(show_indicator_errors));
    batch.Save("Misc", "UseSavedToolbarSettings", BoolText(use_saved_toolbar_settings));
  }
  // This runs after the block has closed, so the batch's write has already happened and its status
  // is the one reported.
  return store.LastWriteStatus();
}

}  // namespace pk
