// The price-file record, its stored dates and the last-two-records reader.
#include "core/price_file_lib.h"

#include <cstring>

#include "core/day_numbers.h"
#include "core/record_io.h"

namespace pk::PriceFileLib {

namespace {

// Reads the eight bytes of a double as they lie in memory, with no numeric conversion, which is
// how ConvertDates gets at the stored date that DecodeRecord copied into Date.
std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

// The YYYYMMDD integer goes through uint32 on its way to 64 bits, so bytes 4-7 are always zero,
// e.g. 20110315 is stored as the plain value 20110315.
std::uint64_t StoredDate(double day_number) {
  const auto ymd = static_cast<std::uint32_t>(static_cast<std::int32_t>(YmdFromDayNumber(day_number)));
  return ymd;
}

double DayNumberFromStoredDate(std::uint64_t stored) {
  // Non-zero upper bytes mark the date impossible, and it converts to day 0.
  if ((stored >> 32) != 0) return 0;
  const auto ymd = static_cast<std::int32_t>(static_cast<std::uint32_t>(stored));
  // Split by decimal digits: 20110315 gives year 2011, month 3, day 15.
  const int year = ymd / 10000, month = ymd / 100 % 100, day = ymd % 100;
  if (ymd <= 0 || !IsValidDate(year, month, day)) return 0;
  return ToDayNumber(year, month, day);
}

void EncodeRecord(const PriceBar& bar, std::span<std::uint8_t> record) {
  PutU64(record, 0, StoredDate(bar.Date));
  PutF32(record, 8, bar.Open);
  PutF32(record, 12, bar.Close);
  PutF32(record, 16, bar.High);
  PutF32(record, 20, bar.Low);
  PutF32(record, 24, bar.Volume);
  PutF32(record, 28, bar.Extra);
}

void ConvertDates(std::span<PriceBar> bars) {
  // Days of one month follow each other: a date in the month of the one before is found
  // from it by its day, days 1..28 being valid in every month.
  std::uint64_t month_key = ~std::uint64_t{0};
  double month_day_zero = 0;  // day number of the month's day 0
  for (PriceBar& bar : bars) {
    const std::uint64_t stored = BitsOf(bar.Date);
    const std::uint64_t day = stored % 100;
    // After 20110301 converts to day number D, the key is 201103 and day zero is D - 1, so
    // 20110315 becomes D + 14; days 29 to 31 take the full check.
    if (stored / 100 == month_key && day >= 1 && day <= 28) {
      bar.Date = month_day_zero + static_cast<double>(day);
      continue;
    }
    bar.Date = DayNumberFromStoredDate(stored);
    // Only a valid date becomes the new base; a day 0 result keeps the previous month's key.
    if (bar.Date != 0) {
      month_key = stored / 100;
      month_day_zero = bar.Date - static_cast<double>(day);
    }
  }
}

int ReadLastTwo(const FileSystem& files, const fs::path& path, PriceBar& last, PriceBar& previous) {
  last = PriceBar{};
  previous = PriceBar{};
  auto size = files.FileSize(path);
  if (!size.ok()) return -1;
  const std::uint64_t n = *size / kRecordSize;
  if (n == 0) return 0;
  // With one record the range starts at record 0, so only one record is read.
  const std::uint64_t first = n >= 2 ? n - 2 : 0;
  const size_t wanted = static_cast<size_t>(n - first) * kRecordSize;
  auto bytes = files.ReadRange(path, first * kRecordSize, wanted);
  // A short read returns -1 with both outputs already zero bars.
  if (!bytes.ok() || bytes->size() < wanted) return -1;
  PriceBar bars[2];
  const size_t got = wanted / kRecordSize;
  for (size_t i = 0; i < got; ++i)
    bars[i] = DecodeRecord(std::span<const std::uint8_t>(*bytes).subspan(i * kRecordSize, kRecordSize));
  ConvertDates(std::span(bars, got));
  // The two records are read oldest first, so the second one is the last.
  if (got == 2) {
    previous = bars[0];
    last = bars[1];
  } else {
    last = bars[0];
  }
  return static_cast<int>(got);
}

}  // namespace pk::PriceFileLib
