// The rules behind the preferences dialog: the cycle length as typed, stepped and applied,
// the data folder typed against the stored one, and the preference keys it writes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/messages.h"
#include "indicators/parameter_stores.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

inline constexpr std::int16_t kMinimumCycleLength = 10;

// Shown after a changed data folder is stored, and when it names no folder (the question
// is the two texts joined by a blank, translated one by one). A settings file that cannot
// be written shows kSettingsWriteFailed, as the parameter dialog does.
inline constexpr std::string_view kRestartForDataPath =
    "Du måste starta om programmet för att denna ändring ska verka";
inline constexpr std::string_view kDataPathMissing = "Sökvägen finns ej.";
inline constexpr std::string_view kContinueQuestion = "Vill du fortsätta?";
inline constexpr std::string_view kMessageTitle = "Meddelande";

// The cycle-length arrows: the leading number of the text (none: 0) to the nearest whole
// number, halves to even, plus `step`; kept within the 16-bit range, nothing narrower.
std::int16_t SteppedCycleLength(std::string_view text, int step);
// The cycle length as applied: the same number, 32767 above the 16-bit range and at
// least kMinimumCycleLength.
std::int16_t AppliedCycleLength(std::string_view text);

enum class DataPathChange {
  Unchanged,       // the same text as stored, blanks at both ends aside (case counts)
  ExistingFolder,  // changed, and the folder exists
  MissingFolder,   // changed, and no folder is there: the next start would end at once
};
DataPathChange CompareDataPath(std::string_view typed, std::string_view stored, const FileSystem& files);
// The typed folder as it is stored: blanks at both ends removed.
std::string StoredDataPath(std::string_view typed);

// "Indicator" CycleLenth, ShowGraphAtStartup ("1"/"0"), UseGeneralIndicatorParameters,
// "ErrorHandling" ShowIndicatorErrorMessage and "Misc" UseSavedToolbarSettings
// ("True"/"False"), in this order and one write of the settings file.
Status SavePreferenceKeys(SettingsStore& store, const ParameterState& parameters, bool show_indicator_errors,
                          bool use_saved_toolbar_settings);

}  // namespace pk
