// Price alerts: the zone rule, the newest close of an alert's object, the limits offered
// for a new alert, changes to the alert table and the check at start-up.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/messages.h"
#include "core/price_files.h"
#include "core/trigger_file.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "platform/settings_store.h"

namespace pk {

inline constexpr char kTriggerSection[] = "Trigger";
inline constexpr char kStartCheckKey[] = "StartCheck";

// The zones an alert's close can fall into (the `Zone` of a TriggerRecord).
enum TriggerZone : std::int32_t {
  kZoneAboveUpper = 2,  // above the upper limit
  kZoneNearUpper = 1,   // within 5 % below the upper limit
  kZoneNeutral = 0,
  kZoneNearLower = -1,   // within 5 % above the lower limit
  kZoneBelowLower = -2,  // below the lower limit
};

// The first test that holds decides: close > upper; close > float(upper * 0.95); close <
// lower; close < float(lower * 1.05); else neutral. The upper tests come first, so swapped
// or overlapping limits give an upper zone.
std::int32_t TriggerZoneOf(float close, float upper, float lower);

// Where the alerts' objects and prices are: the storage mode's price store, the catalogue
// (own files) or the MetaStock entries "folder,name" 1..N with their folders (MetaStock).
struct AlertPrices {
  PriceStore Store;
  const Catalogue* Objects = nullptr;
  std::span<const std::string> MetaStockEntries;
  std::span<const fs::path> MetaStockFolders;
};

// The newest close of the object named `object_name` (trimmed before the lookup), read
// without any message; nullopt when the object is not found or has no readable bar.
std::optional<float> NewestClose(const AlertPrices& prices, std::string_view object_name);

// Sets Zone and LastClose of every alert from its object's newest close. An alert without
// a readable close keeps its stored values; the others are still updated. A newest close
// that is no number or infinite (a damaged record) is a missing price: the neutral zone and
// a NaN last close, which the windows show blank.
void UpdateTriggerStates(TriggerTable& table, const AlertPrices& prices);

// The three texts the registration dialog is filled with for a picked object. A close of
// a damaged record, and the limits worked out of it, read as FormatFloatReadout shows them
// (blank, or with an exponent), here and in the two below.
struct TriggerLevelTexts {
  std::string Close;  // the close as a plain float text
  std::string Upper;  // floor(close * 1.2), two decimals, grouped
  std::string Lower;  // floor(close * 0.8), two decimals, grouped
  // The close is no number or infinite: all three texts are blank.
  bool CloseMissing() const { return Close.empty(); }
};
TriggerLevelTexts TriggerLevelsFor(float close);
// The texts the registration dialog shows for a stored alert: its last close as a plain
// float text, its two limits in the shortest text that reads back as the stored float.
TriggerLevelTexts StoredTriggerLevels(const TriggerRecord& alert);
// The alert list's texts of an alert: its name trimmed, its last close and its two limits
// in crowns, its registration date.
std::array<std::string, 5> TriggerRowTexts(const TriggerRecord& alert);

// Reads the object of `code_or_key` (own files: its FileCode, MetaStock: its key) and
// gives the texts of its newest close; nullopt when it has no bars. An own file that
// cannot be opened shows "Felaktig sökväg.".
std::optional<TriggerLevelTexts> PrefillTriggerLevels(const PriceStore& store, std::string_view code_or_key,
                                                      const Messenger& m);

// A typed limit or close as a 32-bit float: the grouping blanks of our own number form
// ("1 200,00") are taken out, then "." reads as ",". Empty or not a number: nullopt.
std::optional<float> ParseLevelText(std::string_view text);

// Appends an alert: the name trimmed and cut to 20 characters, zone and last close 0.
void AddTrigger(TriggerTable& table, std::string_view object_name, double registered, float upper,
                float lower);
// Alert `row` (1..count) gets the date and both limits; false for a row outside the table.
bool UpdateSelectedTrigger(TriggerTable& table, std::int32_t row, double registered, float upper,
                           float lower);
// Removes alert `row`, its followers moving up; false for a row outside the table.
bool DeleteTrigger(TriggerTable& table, std::int32_t row);

// "triggers.dta" in the program folder, or an existing file of that name in another case.
fs::path TriggerFilePath(const FileSystem& files, const std::string& program_folder);
// Reads the alert file into `table`. A missing file is no alerts (an empty table, Ok);
// any other failure leaves the table as it was and comes back.
Status LoadTriggerFile(const FileSystem& files, const std::string& program_folder, TriggerTable& table);

// "StartCheck" of "Trigger" is exactly "True" (a missing value reads "True").
bool StartCheckEnabled(const SettingsStore& settings);
// Some alert is beyond a limit (zone 2 or -2; the 5 % zones do not count).
bool AnyLimitPassed(const TriggerTable& table);

// The check at start-up without its question: when the setting allows it, reads the file
// into `table` and updates the states; true when the question is to be asked. A missing
// or unreadable file asks nothing. Nothing is written.
bool CheckTriggersAtStartup(const SettingsStore& settings, const FileSystem& files,
                            const std::string& program_folder, const AlertPrices& prices,
                            TriggerTable& table);

}  // namespace pk
