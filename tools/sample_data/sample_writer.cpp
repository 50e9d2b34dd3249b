// Encoding the catalogue, the group names and the price files.
#include "sample_data/sample_writer.h"

#include <algorithm>

#include "core/price_file_lib.h"
#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk::sample {

namespace {

// Clamps a stored count to the elements the array holds past element 0: a negative count gives 0,
// an empty array gives 0, and a count of 40 with 30 elements gives 29.
size_t Walkable(std::int32_t count, size_t array_size) {
  return std::min<size_t>(static_cast<size_t>(std::max(count, 0)), array_size == 0 ? 0 : array_size - 1);
}

}  // namespace

Result<Bytes> EncodeObjectInfoFile(const Catalogue& catalogue) {
  RecordWriter writer(kObjectInfoRecordSize);
  // Entries past the end of the array are never read, even when InvestmentCount claims more.
  const size_t n = Walkable(catalogue.InvestmentCount, catalogue.InvestmentArray.size());
  for (size_t k = 1; k <= n; ++k) {
    const InvestInfo& entry = catalogue.InvestmentArray[k];
    // The group must fit the single byte at offset 40. On refusal the records encoded so far are
    // dropped along with the writer.
    if (entry.GroupNumber < 0 || entry.GroupNumber > 255)
      return Status(ErrorCode::InvalidArgument,
                    "group number " + std::to_string(entry.GroupNumber) + " does not fit a byte");
    const auto record = writer.Add();
    WriteFixedText(record, 0, kFixedNameLength, entry.FileCode);
    WriteFixedText(record, 20, kFixedNameLength, entry.DisplayName);
    PutU8(record, 40, static_cast<std::uint8_t>(entry.GroupNumber));
    // Scrambling takes the entry's index k, so a record's bytes depend on its position as well as
    // on its content.
    ScrambleObjectInfoRecord(record.first<kObjectInfoRecordSize>(), static_cast<std::int64_t>(k));
  }
  return writer.bytes();
}

Status WriteObjectInfoFile(FileSystem& files, const fs::path& path, const Catalogue& catalogue) {
  auto bytes = EncodeObjectInfoFile(catalogue);
  // An encoding error returns before the file is touched.
  if (!bytes.ok()) return bytes.status();
  return files.WriteAtomic(path, *bytes);
}

Bytes EncodeGroupInfoFile(const Catalogue& catalogue) {
  RecordWriter writer(kGroupRecordSize);
  const size_t n = Walkable(catalogue.GroupCount, catalogue.GroupNames.size());
  for (size_t g = 1; g <= n; ++g) WriteFixedText(writer.Add(), 0, kGroupRecordSize, catalogue.GroupNames[g]);
  return writer.bytes();
}

Status WriteGroupInfoFile(FileSystem& files, const fs::path& path, const Catalogue& catalogue) {
  return files.WriteAtomic(path, EncodeGroupInfoFile(catalogue));
}

Bytes EncodePriceFile(const PriceSeries& series) {
  const int n = BarCount(series);
  // The buffer holds exactly n records with no header. Element 0 of the series is skipped and bar
  // k goes at offset (k - 1) * kRecordSize, so bar 3 starts at 2 * kRecordSize.
  Bytes bytes(static_cast<size_t>(n) * PriceFileLib::kRecordSize);
  for (int k = 1; k <= n; ++k)
    PriceFileLib::EncodeRecord(
        series[static_cast<size_t>(k)],
        std::span(bytes).subspan(static_cast<size_t>(k - 1) * PriceFileLib::kRecordSize,
                                 PriceFileLib::kRecordSize));
  return bytes;
}

Status WritePriceFile(FileSystem& files, const fs::path& path, const PriceSeries& series) {
  return files.WriteAtomic(path, EncodePriceFile(series));
}

}  // namespace pk::sample
