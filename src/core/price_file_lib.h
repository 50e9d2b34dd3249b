// Our price-file library: the 32-byte day record, the stored date form and its
// conversion, and the reader of a file's last two records.
#pragma once
#include <cstdint>
#include <cstring>
#include <span>

#include "core/price_bar.h"
#include "core/record_io.h"
#include "platform/file_system.h"

namespace pk::PriceFileLib {

// One day record of a price file (".prc"), no header, little-endian:
//   0  8  date in the stored form (below)
//   8  4  Open     float32
//  12  4  Close    float32   (the second price, not the fourth)
//  16  4  High     float32
//  20  4  Low      float32
//  24  4  Volume   float32
//  28  4  Extra    float32
inline constexpr size_t kRecordSize = 32;

// Stored date: int32 YYYYMMDD at bytes 0-3, then four zero bytes. In memory a bar read from
// a file carries these 8 bytes unchanged in its Date field until ConvertDates runs.
std::uint64_t StoredDate(double day_number);
// The day number of a stored date; an impossible one (month or day out of range, non-zero
// bytes 4-7) gives day 0.
double DayNumberFromStoredDate(std::uint64_t stored);

// The memory form of a record: the 32 bytes unchanged, so Date still holds the stored form.
// Inline: a reader decodes thousands per file.
inline PriceBar DecodeRecord(std::span<const std::uint8_t> record) {
  PriceBar bar;
  const std::uint64_t stored = GetU64(record, 0);
  std::memcpy(&bar.Date, &stored, sizeof bar.Date);
  bar.Open = GetF32(record, 8);
  bar.Close = GetF32(record, 12);
  bar.High = GetF32(record, 16);
  bar.Low = GetF32(record, 20);
  bar.Volume = GetF32(record, 24);
  bar.Extra = GetF32(record, 28);
  return bar;
}
// The file form of a bar whose Date is a day number.
void EncodeRecord(const PriceBar& bar, std::span<std::uint8_t> record);

// Turns the stored date of each bar into its day number, in place; nothing else changes.
void ConvertDates(std::span<PriceBar> bars);

// Reads only the last two whole records (n = length div 32; trailing bytes ignored) and
// delivers them with converted dates. Returns 2 when both came, 1 when the file holds one
// record (`last` gets it), 0 for no record, -1 when the file cannot be opened or read.
// Outputs that receive no record are set to zero bars.
int ReadLastTwo(const FileSystem& files, const fs::path& path, PriceBar& last, PriceBar& previous);

}  // namespace pk::PriceFileLib
