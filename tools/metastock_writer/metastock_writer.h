// Writes MetaStock folders (MASTER, EMASTER, XMASTER and their data files) for test
// fixtures and sample data, with options for the traps real folders hold.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/price_bar.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

// Microsoft Binary Format single of a float; zero gives four zero bytes, magnitudes beyond
// the format's range are saturated and those below it give zero.
std::array<std::uint8_t, 4> EncodeMbf(float value);

struct MetaStockFixtureBar {
  std::int32_t date = 0;  // YYYYMMDD
  std::int32_t time = 0;  // HHMMSS, written when the layout has a time field
  float open = 0, high = 0, low = 0, close = 0, volume = 0, open_interest = 0;
};

struct MetaStockFixtureSecurity {
  int file_number = 1;  // 1..255: MASTER and F<n>.DAT; 256 and up: XMASTER and F<n>.MWD
  std::string symbol;   // UTF-8, at most 14 characters (Windows-1252 on disk)
  std::string name;     // cut to 16 characters in MASTER, 51 in EMASTER, 44 in XMASTER
  char period = 'D';
  int field_count = 7;  // 5..8, laid out as FieldBitsFromCount(field_count, period)
  std::vector<MetaStockFixtureBar> bars;
  bool write_data_file = true;  // false: listed in the index, no data file
};

struct MetaStockWriteOptions {
  bool lower_case_names = false;    // "master", "xmaster", "f1.dat", "f256.mwd"
  bool write_emaster = false;       // EMASTER beside MASTER, records in MASTER's order
  bool mismatched_emaster = false;  // an EMASTER in reverse order with one stale record more
  bool zero_as_exponent_2 = false;  // zero stored as exponent 2, mantissa 0 (2^-127)
  size_t junk_tail_bytes = 0;       // bytes after the counted records of each data file
};

// Writes the folder's files through `files` (the folder must exist). MASTER is always
// written (header only when no file number is below 256), XMASTER when a file number is
// 256 or above. A symbol longer than 14 characters, a file number outside 1..65535, more
// than 65534 bars or an unknown field layout give InvalidArgument and write nothing.
Status WriteMetaStockFolder(FileSystem& files, const fs::path& folder,
                            const std::vector<MetaStockFixtureSecurity>& securities,
                            const MetaStockWriteOptions& options = {});

// One made-up object of the sample data: its bars are elements 1..n of a price series.
struct MetaStockSampleObject {
  std::string symbol;
  std::string name;
  PriceSeries bars;
};

// The MetaStock variant of the sample data on disk: two MetaStock folders below
// `data_folder`, "Aktier" (MASTER and EMASTER, F1...) with the first half of the objects and
// "Fler/Index" one level deeper (XMASTER, F256...) with the rest. Returns their paths.
Result<std::vector<fs::path>> WriteMetaStockSample(const fs::path& data_folder,
                                                   const std::vector<MetaStockSampleObject>& objects);

}  // namespace pk
