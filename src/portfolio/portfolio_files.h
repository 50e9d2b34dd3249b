// The portfolio's two files: the object file (".prt") and the transaction file beside it.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/result.h"
#include "portfolio/portfolio_state.h"

namespace pk {

// Object file: 20-byte records, no other header or trailer; a length that is not a whole
// number of records is a damaged file (Truncated).
//   record 1       the header of the storage mode (Windows-1252, blank-padded)
//   record k + 1   PortfolioObjects entry k, 20 characters as held
inline constexpr size_t kPortfolioRecordSize = 20;
// Own price files write and accept this header (exactly 20 characters).
inline constexpr std::string_view kOwnFilesPortfolioHeader = "Selvinmark Portfolio";
// MetaStock mode writes "Pelmora Kastrin Portfolio" into the 20-character field, which
// keeps "Pelmora Kastrin Port"; that is what it accepts.
inline constexpr std::string_view kMetaStockPortfolioHeader = "Pelmora Kastrin Portfolio";

// Transaction file: 74-byte records, no header, in list order; a length that is not a whole
// number of records is a damaged file (Truncated).
//    0  20  ObjectName  Windows-1252, blank-padded; 20 bytes of 0 when never set
//   20  20  KindText    likewise
//   40   8  TradeDate   float64 day number
//   48   4  Price       float32
//   52   4  Courtage    float32
//   56   4  Volume      float32
//   60   8  Amount      float64
//   68   2  IsTrade     int16 flag (-1 true)
//   70   2  IsBuy       int16 flag
//   72   2  IsInflow    int16 flag
inline constexpr size_t kTransactionRecordSize = 74;

// The messages the save commands show when a file cannot be written.
inline constexpr std::string_view kObjectFileWriteMessage =
    "Sökvägen är felaktig. Välj spara och ange en giltig sökväg.";
inline constexpr std::string_view kTransactionFileWriteMessage =
    "Sökvägen är felaktig. Välj spara igen och ange en giltig sökväg.";

// The transaction file of an object file: the path with its last three characters
// replaced by "trn", whatever it ends in ("Min.prt" gives "Min.trn", "y.txt" "y.trn").
std::string TransactionFilePath(std::string_view portfolio_path);

void EncodeTransaction(const Transaction& t, std::span<std::uint8_t> record);
Transaction DecodeTransaction(std::span<const std::uint8_t> record);
Bytes EncodePortfolioFile(const PortfolioState& p, bool metastock_mode);
Bytes EncodeTransactionFile(const PortfolioState& p);

// Writes one file through a temporary file and rename; errors come back as values.
Status WritePortfolioFile(FileSystem& files, const PortfolioState& p, const fs::path& path,
                          bool metastock_mode);
Status WriteTransactionFile(FileSystem& files, const PortfolioState& p, const fs::path& path);

// The readers look the name up exactly, then without regard to letter case.
// Reads the object file into the object list. The value is true (valid) when the file holds
// at least its header and the header, trimmed, is the storage mode's exactly. An empty
// file, a refused header, a missing file (NotFound), an unreadable one (ReadFailed) or one
// cut inside a record (Truncated) leave the lists as they were.
Result<bool> ReadPortfolioFile(const FileSystem& files, PortfolioState& p, const fs::path& path,
                               bool metastock_mode);
// Reads the transaction file into the transaction list (the records as they are); on an
// error (a file cut inside a record among them) the list stays as it was. The open notifies once it has read
// both files.
Status ReadTransactionFile(const FileSystem& files, PortfolioState& p, const fs::path& path);

// A save writes both files or neither: the object file at `portfolio_path` and its
// transaction file, each under the name an existing file was found by (exactly, then
// without regard to letter case). Each status says whether that file failed (a failure of
// either leaves both old files as they were).
struct PortfolioFileWrites {
  Status ObjectFile;
  Status TransactionFile;
  bool ok() const { return ObjectFile.ok() && TransactionFile.ok(); }
};
PortfolioFileWrites SavePortfolioFiles(FileSystem& files, const PortfolioState& p,
                                       const fs::path& portfolio_path, bool metastock_mode);

}  // namespace pk
