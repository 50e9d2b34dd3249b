// Reading and writing the portfolio's object and transaction files.
#include "portfolio/portfolio_files.h"

#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk {

namespace {

// Lists are 1-based: position 0 of PortfolioObjects and Transactions holds a blank entry that the
// readers put there and the writers skip.
size_t At(std::int32_t index) {
  return static_cast<size_t>(index);
}

// The header is the only thing that marks a file's storage mode, so reading with the wrong mode
// refuses the file.
std::string_view HeaderOf(bool metastock_mode) {
  return metastock_mode ? kMetaStockPortfolioHeader : kOwnFilesPortfolioHeader;
}

// A file cut inside a record is damaged: what fits would open silently and the next save
// would write the loss over the file.
Status Truncated(const fs::path& path, const RecordView& view) {
  // A 45-byte object file holds two whole 20-byte records plus 5 bytes, so the message reads "5
  // bytes after the last whole record of 20".
  return Status(ErrorCode::Truncated, path.string() + ": " + std::to_string(view.trailing_bytes()) +
                                          " bytes after the last whole record of " +
                                          std::to_string(view.record_size()));
}

}  // namespace

// Walks back three characters. Each step moves `end` back one byte, then past any continuation
// bytes (10xxxxxx). With "Min.prt", `end` goes 6, 5, 4, keeping "Min.". A path shorter than three
// characters leaves just "trn".
std::string TransactionFilePath(std::string_view portfolio_path) {
  // Three characters, not bytes: a UTF-8 character's continuation bytes go with it.
  size_t end = portfolio_path.size();
  for (int chars = 0; chars < 3 && end > 0; ++chars) {
    --end;
    while (end > 0 && (static_cast<unsigned char>(portfolio_path[end]) & 0xC0) == 0x80) --end;
  }
  return std::string(portfolio_path.substr(0, end)) + "trn";
}

// The offsets follow the layout in the header and fill exactly kTransactionRecordSize (74) bytes;
// the decoder below reads the same offsets back.
void EncodeTransaction(const Transaction& t, std::span<std::uint8_t> r) {
  // A field of code 0 must stay code 0, not become blanks: it is written byte for byte.
  WriteFixedText(r, 0, kFixedNameLength, t.ObjectName);
  WriteFixedText(r, 20, kFixedNameLength, t.KindText);
  PutF64(r, 40, t.TradeDate);
  PutF32(r, 48, t.Price);
  PutF32(r, 52, t.Courtage);
  PutF32(r, 56, t.Volume);
  PutF64(r, 60, t.Amount);
  PutI16(r, 68, t.IsTrade);
  PutI16(r, 70, t.IsBuy);
  PutI16(r, 72, t.IsInflow);
}

Transaction DecodeTransaction(std::span<const std::uint8_t> r) {
  Transaction t;
  t.ObjectName = ReadFixedText(r, 0, kFixedNameLength);
  t.KindText = ReadFixedText(r, 20, kFixedNameLength);
  t.TradeDate = GetF64(r, 40);
  t.Price = GetF32(r, 48);
  t.Courtage = GetF32(r, 52);
  t.Volume = GetF32(r, 56);
  t.Amount = GetF64(r, 60);
  t.IsTrade = GetI16(r, 68);
  t.IsBuy = GetI16(r, 70);
  t.IsInflow = GetI16(r, 72);
  return t;
}

// One header record, then entries 1 to PortfolioObjectCount. With no objects only the header is
// written, which the reader still takes as a valid, empty portfolio.
Bytes EncodePortfolioFile(const PortfolioState& p, bool metastock_mode) {
  RecordWriter w(kPortfolioRecordSize);
  WriteFixedText(w.Add(), 0, kPortfolioRecordSize, HeaderOf(metastock_mode));
  for (std::int32_t k = 1; k <= p.PortfolioObjectCount; ++k)
    WriteFixedText(w.Add(), 0, kPortfolioRecordSize, p.PortfolioObjects[At(k)]);
  return w.bytes();
}

// With no transactions the file is empty; the reader turns that into a count of 0.
Bytes EncodeTransactionFile(const PortfolioState& p) {
  RecordWriter w(kTransactionRecordSize);
  for (std::int32_t i = 1; i <= p.TransactionCount; ++i) EncodeTransaction(p.Transactions[At(i)], w.Add());
  return w.bytes();
}

Status WritePortfolioFile(FileSystem& files, const PortfolioState& p, const fs::path& path,
                          bool metastock_mode) {
  return files.WriteAtomic(path, EncodePortfolioFile(p, metastock_mode));
}

Status WriteTransactionFile(FileSystem& files, const PortfolioState& p, const fs::path& path) {
  return files.WriteAtomic(path, EncodeTransactionFile(p));
}

// `p` is written only after every check has passed, so a refused or damaged file leaves the lists
// untouched. The trailing-byte check comes before the header check, so a cut file is reported as
// Truncated rather than as not valid.
Result<bool> ReadPortfolioFile(const FileSystem& files, PortfolioState& p, const fs::path& path,
                               bool metastock_mode) {
  auto file = ReadRecordFile(files, files.ResolveNoCase(path), kPortfolioRecordSize);
  if (!file.ok()) return file.status();
  const RecordView view = file->view();
  if (view.trailing_bytes() != 0) return Truncated(path, view);
  if (view.count() == 0) return false;
  // The header is padded or cut to 20 characters first, so the longer MetaStock header compares in
  // the form the writer stored it.
  const std::string accepted = FixedText(HeaderOf(metastock_mode), kPortfolioRecordSize);
  if (TrimBlanks(ReadFixedText(view.record(1), 0, kPortfolioRecordSize)) != TrimBlanks(accepted))
    return false;
  // File record k (from 2 on) becomes list index k - 1, since the header uses record 1.
  std::vector<FixedName> objects = {""};
  for (size_t k = 2; k <= view.count(); ++k)
    objects.push_back(ReadFixedText(view.record(k), 0, kPortfolioRecordSize));
  p.PortfolioObjects = std::move(objects);
  p.PortfolioObjectCount = static_cast<std::int32_t>(view.count() - 1);
  return true;
}

Status ReadTransactionFile(const FileSystem& files, PortfolioState& p, const fs::path& path) {
  auto file = ReadRecordFile(files, files.ResolveNoCase(path), kTransactionRecordSize);
  if (!file.ok()) return file.status();
  const RecordView view = file->view();
  if (view.trailing_bytes() != 0) return Truncated(path, view);
  // Record k lands at index k; unlike the object file, there is no header record to skip.
  std::vector<Transaction> records = {Transaction{}};
  for (size_t k = 1; k <= view.count(); ++k) records.push_back(DecodeTransaction(view.record(k)));
  p.Transactions = std::move(records);
  p.TransactionCount = static_cast<std::int32_t>(view.count());
  return Status::Ok();
}

PortfolioFileWrites SavePortfolioFiles(FileSystem& files, const PortfolioState& p,
                                       const fs::path& portfolio_path, bool metastock_mode) {
  const Bytes objects = EncodePortfolioFile(p, metastock_mode);
  // Both files are encoded up front, so WriteTogether gets both buffers at once.
  const Bytes transactions = EncodeTransactionFile(p);
  // "Min.PRT" derives "Min.trn", which the open found as "Min.TRN": write that one back.
  const PendingWrite writes[] = {
      {files.ResolveNoCase(portfolio_path), objects},
      {files.ResolveNoCase(fs::path(TransactionFilePath(portfolio_path.string()))), transactions}};
  // The statuses come back in the order of `writes`: the object file, then the transaction file.
  std::vector<Status> written = WriteTogether(files, writes);
  return {written[0], written[1]};
}

}  // namespace pk
