// Reading one object's whole daily price history in the storage mode in force.
#pragma once
#include <string>
#include <string_view>

#include "core/messages.h"
#include "core/metastock_price_source.h"
#include "core/price_bar.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace pk {

inline constexpr char kPriceFileExtension[] = ".prc";
inline constexpr char kBadPathMessage[] = "Felaktig sökväg.";

// Where prices come from: the data folder of the own price files, or, in MetaStock mode,
// the source that reads MetaStock folders (set by start-up; not owned here).
struct PriceStore {
  const FileSystem* Files = &DiskFileSystem();
  fs::path DataFolder;
  bool MetaStockMode = false;
  MetaStockPriceSource* MetaStock = nullptr;
};

// The price-file path of a catalogue code: DataFolder + trimmed code + ".prc", looked up
// exactly, then without regard to letter case. An empty code, or one holding "/", "\" or
// "..", is refused: the code comes from a file made outside the program.
Result<fs::path> PriceFilePath(const PriceStore& store, std::string_view file_code);

// Reads one object's daily series into `series` (element 0 all zero, the days 1..n, oldest
// first, so the last element is the newest day).
// - Own-file mode: `code_or_key` is the object's FileCode. n = file length div 32; the dates
//   are converted once for the whole array. A refused code or a file that cannot be opened
//   shows "Felaktig sökväg." here, leaves an empty series (element 0 only) and returns the
//   error, which the caller does not show again.
// - MetaStock mode: `code_or_key` is the security's key; the source's error comes back as
//   it is, for the caller to handle; no source set is an error too.
Status ReadPriceFile(const PriceStore& store, std::string_view code_or_key, PriceSeries& series,
                     const Messenger& m);

// Reads the price file at `path` into `series` (reusing its memory) without any message;
// on a failure `series` stays as it was.
Status ReadPriceRecords(const FileSystem& files, const fs::path& path, PriceSeries& series);

// Converts the stored dates of elements 1..upper bound in place; nothing for an upper
// bound of 0 or less. Element 0 is never touched.
void ConvertPriceDates(PriceSeries& series);

}  // namespace pk
