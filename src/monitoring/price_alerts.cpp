// The price-alert rules and the alert table's changes.
#include "monitoring/price_alerts.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/metastock_folders.h"
#include "core/number_text.h"
#include "core/price_file_lib.h"
#include "core/text_codec.h"
#include "core/validators.h"

namespace pk {

// Zones are tested in order, so the outside zones win over the near ones: with upper 100 and lower
// 50, the bands are 95 and 52.5, and a close of 101 is above upper, 96 is near upper and 52 is
// near lower. A close or limit that is no number fails every comparison and gives the neutral
// zone.
std::int32_t TriggerZoneOf(float close, float upper, float lower) {
  const float upper_band = static_cast<float>(static_cast<double>(upper) * 0.95);
  const float lower_band = static_cast<float>(static_cast<double>(lower) * 1.05);
  if (close > upper) return kZoneAboveUpper;
  if (close > upper_band) return kZoneNearUpper;
  if (close < lower) return kZoneBelowLower;
  if (close < lower_band) return kZoneNearLower;
  return kZoneNeutral;
}

namespace {

// Looks the name up in the catalogue, builds the price file path from the object's file code and
// reads only the last two records. It gives nothing when there is no catalogue, the index lies
// outside 1..size-1, the path fails or no record comes back.
std::optional<float> OwnFileNewestClose(const AlertPrices& prices, std::string_view name) {
  if (prices.Objects == nullptr) return std::nullopt;
  const Catalogue& c = *prices.Objects;
  const std::int32_t i = FindObjectIndex(c, name);
  if (i < 1 || static_cast<size_t>(i) >= c.InvestmentArray.size()) return std::nullopt;
  const auto path = PriceFilePath(prices.Store, c.InvestmentArray[static_cast<size_t>(i)].FileCode);
  if (!path.ok()) return std::nullopt;
  // Only the newest record is needed, so only the file's end is read.
  PriceBar last, previous;
  // A result below 1 means no record was read; the previous record is read but not used.
  if (PriceFileLib::ReadLastTwo(*prices.Store.Files, *path, last, previous) < 1) return std::nullopt;
  return last.Close;
}

// In MetaStock mode the matched entry and its folder give the key, the whole daily series is read,
// and its last bar's close is returned.
std::optional<float> MetaStockNewestClose(const AlertPrices& prices, std::string_view name) {
  if (prices.Store.MetaStock == nullptr) return std::nullopt;
  // The whole entry decides, so commas in names and folders are plain text.
  const MetaStockEntryMatch match =
      FindMetaStockEntry(prices.MetaStockEntries, prices.MetaStockFolders, name, prices.Objects);
  // An index below 1 means no entry matched the name.
  if (match.index < 1) return std::nullopt;
  PriceSeries series = EmptyPriceSeries();
  const std::string key =
      MetaStockKeyOfEntry(prices.MetaStockEntries[static_cast<size_t>(match.index)], match.folder);
  if (!prices.Store.MetaStock->ReadDailyPrices(key, series).ok() || BarCount(series) < 1) return std::nullopt;
  return series.back().Close;
}

}  // namespace

// The name is trimmed before the lookup; the store's MetaStock mode decides which source is asked.
std::optional<float> NewestClose(const AlertPrices& prices, std::string_view object_name) {
  const std::string_view name = TrimBlanks(object_name);
  return prices.Store.MetaStockMode ? MetaStockNewestClose(prices, name) : OwnFileNewestClose(prices, name);
}

void UpdateTriggerStates(TriggerTable& table, const AlertPrices& prices) {
  // Row 0 is the table's unused slot, so the rows start at 1. A row whose price cannot be read
  // keeps its earlier zone and close.
  for (size_t n = 1; n < table.size(); ++n) {
    TriggerRecord& alert = table[n];
    const std::optional<float> close = NewestClose(prices, alert.ObjectName);
    if (!close) continue;
    if (!std::isfinite(*close)) {
      // A damaged newest record is no price: an infinite one would read as a passed limit.
      alert.Zone = kZoneNeutral;
      alert.LastClose = std::numeric_limits<float>::quiet_NaN();
      continue;
    }
    alert.Zone = TriggerZoneOf(*close, alert.UpperLimit, alert.LowerLimit);
    alert.LastClose = *close;
  }
}

// Builds the entry texts: the close, an upper suggestion of floor(close x 1.2) and a lower one of
// floor(close x 0.8), worked in double. A close of 50 gives 60 and 40.
TriggerLevelTexts TriggerLevelsFor(float close) {
  const double c = close;
  return {FormatFloatReadout(close), FormatSevenDigitMoneyReadout(std::floor(c * 1.2), 2),
          FormatSevenDigitMoneyReadout(std::floor(c * 0.8), 2)};
}

namespace {

// A stored limit in every digit its float needs, so an untouched field stores it again as
// it was; a damaged one (no number, infinite) stays blank.
std::string StoredLimitText(float limit) {
  return std::isfinite(limit) ? FormatShortestFloat(limit) : std::string();
}

}  // namespace

TriggerLevelTexts StoredTriggerLevels(const TriggerRecord& alert) {
  return {FormatFloatReadout(alert.LastClose), StoredLimitText(alert.UpperLimit),
          StoredLimitText(alert.LowerLimit)};
}

std::array<std::string, 5> TriggerRowTexts(const TriggerRecord& alert) {
  return {std::string(TrimBlanks(alert.ObjectName)), FormatCurrencyReadout(alert.LastClose),
          FormatCurrencyReadout(alert.UpperLimit), FormatCurrencyReadout(alert.LowerLimit),
          DateToIsoText(alert.Registered)};
}

// Reads the whole series for the code or key and gives nothing if the read fails or the series is
// empty.
std::optional<TriggerLevelTexts> PrefillTriggerLevels(const PriceStore& store, std::string_view code_or_key,
                                                      const Messenger& m) {
  PriceSeries series = EmptyPriceSeries();
  if (!ReadPriceFile(store, code_or_key, series, m).ok() || BarCount(series) < 1) return std::nullopt;
  return TriggerLevelsFor(series.back().Close);
}

std::optional<float> ParseLevelText(std::string_view text) {
  // A blank between a digit and a group of exactly three digits is a grouping blank.
  const auto digit = [&text](size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0;
  };
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i > 0 && digit(i - 1) && digit(i + 1) && digit(i + 2) && digit(i + 3) &&
        !digit(i + 4))
      continue;
    plain += text[i];
  }
  // Dots become commas before parsing, and a blank or empty text gives no value.
  DotToComma(plain);
  if (TrimBlanks(plain).empty()) return std::nullopt;
  return ParseFloat32(plain);
}

void AddTrigger(TriggerTable& table, std::string_view object_name, double registered, float upper,
                float lower) {
  // Slot 0 must exist before the first row is appended, so that rows stay 1-based.
  if (table.empty()) table.resize(1);
  TriggerRecord alert;
  // The name is trimmed, then fitted to the fixed name length.
  alert.ObjectName = FixedText(TrimBlanks(object_name), kFixedNameLength);
  alert.Registered = registered;
  alert.UpperLimit = upper;
  alert.LowerLimit = lower;
  table.push_back(std::move(alert));
}

bool UpdateSelectedTrigger(TriggerTable& table, std::int32_t row, double registered, float upper,
                           float lower) {
  // Row 0 and rows beyond TriggerCount are refused, and the table is then left unchanged.
  if (row < 1 || row > TriggerCount(table)) return false;
  TriggerRecord& alert = table[static_cast<size_t>(row)];
  alert.Registered = registered;
  alert.UpperLimit = upper;
  alert.LowerLimit = lower;
  return true;
}

bool DeleteTrigger(TriggerTable& table, std::int32_t row) {
  if (row < 1 || row > TriggerCount(table)) return false;
  // Erasing shifts every later row up by one, so row numbers held elsewhere change.
  table.erase(table.begin() + row);
  return true;
}

fs::path TriggerFilePath(const FileSystem& files, const std::string& program_folder) {
  const fs::path folder(program_folder);
  // An existing file whose name matches in any letter case is used; otherwise the path in the
  // program folder is given.
  return files.FindNoCase(folder, kTriggerFileName).value_or(folder / kTriggerFileName);
}

Status LoadTriggerFile(const FileSystem& files, const std::string& program_folder, TriggerTable& table) {
  const Status read = ReadTriggerFile(files, TriggerFilePath(files, program_folder), table);
  // A missing file is not an error: the table becomes just the empty slot 0.
  if (read.code() == ErrorCode::NotFound) {
    table.assign(1, TriggerRecord{});
    return Status::Ok();
  }
  return read;
}

bool StartCheckEnabled(const SettingsStore& settings) {
  // With no stored value the default "True" turns the check on; any other text turns it off.
  return settings.Get(kTriggerSection, kStartCheckKey, "True") == "True";
}

bool AnyLimitPassed(const TriggerTable& table) {
  for (size_t n = 1; n < table.size(); ++n)
    if (table[n].Zone == kZoneAboveUpper || table[n].Zone == kZoneBelowLower) return true;
  return false;
}

bool CheckTriggersAtStartup(const SettingsStore& settings, const FileSystem& files,
                            const std::string& program_folder, const AlertPrices& prices,
                            TriggerTable& table) {
  // The order matters: the setting is checked, then the file is loaded, then the zones are
  // refreshed, and only then are they tested. A switched-off setting or a failed load gives false.
  if (!StartCheckEnabled(settings)) return false;
  if (!LoadTriggerFile(files, program_folder, table).ok()) return false;
  UpdateTriggerStates(table, prices);
  return AnyLimitPassed(table);
}

}  // namespace pk
