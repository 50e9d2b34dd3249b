// Our reader of MetaStock folders: the index files MASTER, EMASTER and XMASTER and the
// data files F<n>.DAT / F<n>.MWD, decoded into typed securities and bars, plus the three
// calls through which the program asks for names and daily rows of text.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

// ---- the format ----

// Microsoft Binary Format single: b3 exponent (bias 129, 0 = zero), bit 7 of b2 the sign,
// the rest of b2, b1 and b0 the 23-bit mantissa. Magnitudes below 1e-30 read as 0,
// since some writers store zero as exponent 2.
float DecodeMbf(std::span<const std::uint8_t, 4> bytes);
float DecodeMbfAt(std::span<const std::uint8_t> bytes, size_t offset);

// Field bits of EMASTER @7 and XMASTER @70. Inside a data record the fields always come in
// the order date, time, open, high, low, close, volume, open interest, each only when present.
namespace msfield {
inline constexpr std::uint8_t kDate = 1;
inline constexpr std::uint8_t kHigh = 2;
inline constexpr std::uint8_t kLow = 4;
inline constexpr std::uint8_t kClose = 8;
inline constexpr std::uint8_t kVolume = 16;
inline constexpr std::uint8_t kOpen = 32;
inline constexpr std::uint8_t kOpenInterest = 64;
inline constexpr std::uint8_t kTime = 128;
}  // namespace msfield

// MASTER keeps only a field count: 5 = D H L C V, 6 = D O H L C V, 7 = D O H L C V OI, and
// period 'I' puts the time after the date (6 = D T H L C V, 7 = D T O H L C V). 8 fields are
// D T O H L C V OI. Other counts give 0 (no known layout).
std::uint8_t FieldBitsFromCount(int field_count, char period);
int FieldCount(std::uint8_t field_bits);

// "F12.DAT" up to file number 255, "F300.MWD" above.
std::string DataFileName(int file_number);

// ---- typed core ----

enum class MetaStockIndex : char { Master = 'M', Emaster = 'E', Xmaster = 'X' };

struct MetaStockSecurity {
  std::string symbol;           // UTF-8, trimmed of blanks and NULs
  std::string long_name;        // UTF-8, trimmed
  char period = 'D';            // 'D', 'W', 'M', 'I' (others as stored)
  std::int32_t first_date = 0;  // YYYYMMDD, 0 when the index holds none
  std::int32_t last_date = 0;
  int file_number = 0;
  std::string data_file_name;  // canonical, "F1.DAT" / "F256.MWD"
  std::uint8_t field_bits = 0;
  int record_number = 0;  // 1-based record of the index that supplied it
  MetaStockIndex index = MetaStockIndex::Master;
  bool data_file_exists = false;
  fs::path data_file;  // the file as named on disk; empty when missing

  // The name the program shows and asks for: the symbol, or the long name when the
  // symbol is empty.
  std::string DisplayName() const { return symbol.empty() ? long_name : symbol; }
};

struct MetaStockListing {
  std::vector<MetaStockSecurity> securities;  // ascending file number
  std::vector<std::string> notes;             // indexes or records passed over, and why
};

struct MetaStockBar {
  std::int32_t date = 0;             // YYYYMMDD
  std::optional<std::int32_t> time;  // HHMMSS, intraday files only
  std::optional<float> open, high, low, close, volume, open_interest;
};

// The program's rows: first index the row, then the fields date, open, high, low, close,
// volume, open interest as texts. The upper bound of a row array is size() - 1.
using MetaStockRow = std::array<std::string, 7>;
using MetaStockRows = std::vector<MetaStockRow>;

class MetaStockReader {
 public:
  explicit MetaStockReader(const FileSystem& files = DiskFileSystem()) : files_(files) {}

  const FileSystem& files() const { return files_; }

  // Every security of the folder's indexes, in file-number order. A folder without index
  // files gives an empty listing; a missing folder, or index files none of which is usable,
  // give an error.
  Result<MetaStockListing> ListSecurities(const fs::path& folder) const;
  // The security's bars, oldest first; fields the data file lacks are absent.
  Result<std::vector<MetaStockBar>> ReadBars(const fs::path& folder, const MetaStockSecurity& security) const;

  // The names of the folder's daily securities whose data file exists, in file-number
  // order: exactly one element per security.
  Result<std::vector<std::string>> ReadStockItem(const fs::path& folder) const;
  // Rows 0..N+1 for the N days of the named daily security: row 0 a copy of the oldest day,
  // rows 1..N the days oldest first, row N+1 empty. Returns N, the index of the newest row.
  // No days give one empty row and 0.
  Result<std::int32_t> ReadData(const fs::path& folder, std::string_view name, MetaStockRows& rows) const;
  // The newest two days: rows 0 (the day before, empty when there is only one day) and 1
  // (the newest); returns 2, or 0 with no rows when the security has no days.
  Result<std::int32_t> ReadLast2(const fs::path& folder, std::string_view name, MetaStockRows& rows) const;

 private:
  struct Parsed {
    std::vector<std::optional<Bytes>> index_bytes;  // MASTER, EMASTER, XMASTER as read
    MetaStockListing listing;                       // data-file fields not yet filled
  };
  Result<std::shared_ptr<const Parsed>> ParseIndexes(const fs::path& folder) const;
  Result<std::vector<MetaStockBar>> ReadDailyBars(const fs::path& folder, std::string_view name) const;

  const FileSystem& files_;
  // The parsed indexes per folder, kept while their bytes stay the same: a screen over a
  // large folder asks for every security in turn.
  mutable std::map<std::string, std::shared_ptr<const Parsed>> parsed_;
};

// Row texts: "YYYY-MM-DD", and the shortest number text with "." that reads back as the
// same float32.
std::string RowDateText(std::int32_t ymd);
std::string RowNumberText(float value);

}  // namespace pk
