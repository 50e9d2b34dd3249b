// Reading and unscrambling the object catalogue, the group names and their lookups.
#include "core/catalogue.h"

#include <algorithm>

#include "core/basic_conversions.h"
#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk {

const std::array<std::uint8_t, kObjectInfoRecordSize> ObjectInfoKey = {
    0x5A, 0xC3, 0x17, 0x8E, 0x2B, 0xF0, 0x64, 0x9D, 0x31, 0xB7, 0x4C, 0xE2, 0x08, 0x7F,
    0xA5, 0x13, 0xD9, 0x66, 0x3E, 0xC1, 0x92, 0x0B, 0x7D, 0xE8, 0x45, 0xAF, 0x26, 0x5C,
    0xF3, 0x81, 0x1A, 0xB4, 0x6F, 0xD2, 0x37, 0x98, 0xEC, 0x03, 0x59, 0xA6, 0x74};

void ScrambleObjectInfoRecord(std::span<std::uint8_t, kObjectInfoRecordSize> record, std::int64_t k) {
  // The record number picks a byte added to every key byte: (k - 1) mod 256, kept in 0..255 even
  // for k below 1. For example, k = 1 gives 0, k = 257 gives 0 again and k = 0 gives 255.
  const auto r = static_cast<std::uint8_t>(((k - 1) % 256 + 256) % 256);
  // XOR is its own inverse, so the same call both scrambles and unscrambles record k.
  for (size_t j = 0; j < kObjectInfoRecordSize; ++j) record[j] ^= ObjectInfoKey[j] ^ r;
}

namespace {

// Keeps every byte as one char with no text decoding, so PutRaw can later rebuild the exact stored
// bytes for unscrambling.
std::string RawBytes(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The raw 20 bytes back from their one-char-per-byte holding, cut or zero-padded.
void PutRaw(std::span<std::uint8_t> record, size_t offset, const std::string& raw) {
  for (size_t i = 0; i < kFixedNameLength; ++i)
    record[offset + i] = i < raw.size() ? static_cast<std::uint8_t>(raw[i]) : 0;
}

// The entries a routine may walk: 1..InvestmentCount, never past the array.
size_t EntryCount(const Catalogue& catalogue) {
  // Element 0 is a placeholder, so the stored entries number size - 1. The count is clamped to
  // 0..stored: with InvestmentCount 50 and an array of 31 elements, only 1..30 are walked, and a
  // negative count walks none.
  const size_t stored = catalogue.InvestmentArray.empty() ? 0 : catalogue.InvestmentArray.size() - 1;
  return std::min<size_t>(static_cast<size_t>(std::max(catalogue.InvestmentCount, 0)), stored);
}

}  // namespace

Status ReadObjectInfoFile(const FileSystem& files, const fs::path& path, Catalogue& catalogue,
                          const Messenger& m) {
  // Each record is 41 bytes; the path's letter case is resolved before reading.
  auto file = ReadRecordFile(files, files.ResolveNoCase(path), kObjectInfoRecordSize);
  if (!file.ok()) {
    ShowErrorMessage(m, "Kan ej hitta filen med objektinformation.");
    return file.status();
  }
  const RecordView view = file->view();
  const size_t n = view.count();
  // One extra element keeps entry k at index k; element 0 stays default.
  std::vector<InvestInfo> entries(n + 1);
  for (size_t k = 1; k <= n; ++k) {
    const auto record = view.record(k);
    // Fields sit at offsets 0, 20 and 40; all three are still scrambled here.
    entries[k].FileCode = RawBytes(record.subspan(0, kFixedNameLength));
    entries[k].DisplayName = RawBytes(record.subspan(20, kFixedNameLength));
    entries[k].GroupNumber = GetU8(record, 40);
  }
  // The tables change only after every record has been read, so the early return above leaves the
  // catalogue as it was.
  catalogue.InvestmentArray = std::move(entries);
  catalogue.InvestmentCount = static_cast<std::int32_t>(n);
  return Status::Ok();
}

void DescrambleObjectInfo(Catalogue& catalogue) {
  const size_t n = EntryCount(catalogue);
  // One buffer serves every entry. The two PutRaw calls and byte 40 overwrite all 41 bytes each
  // time, so nothing carries over from the previous record.
  std::array<std::uint8_t, kObjectInfoRecordSize> record{};
  for (size_t k = 1; k <= n; ++k) {
    InvestInfo& entry = catalogue.InvestmentArray[k];
    PutRaw(record, 0, entry.FileCode);
    PutRaw(record, 20, entry.DisplayName);
    // GroupNumber still holds the raw byte from ReadObjectInfoFile, so only its low 8 bits are
    // kept.
    record[40] = static_cast<std::uint8_t>(entry.GroupNumber);
    // The catalogue index k is the record number, so the (k - 1) mod 256 byte matches the one used
    // on disk.
    ScrambleObjectInfoRecord(record, static_cast<std::int64_t>(k));
    // Only the file code is trimmed and padded back to 20; the display name keeps its stored
    // blanks.
    entry.FileCode = FixedText(TrimBlanks(ReadFixedText(record, 0, kFixedNameLength)), kFixedNameLength);
    entry.DisplayName = ReadFixedText(record, 20, kFixedNameLength);
    entry.GroupNumber = record[40];
  }
}

Status ReadGroupInfoFile(const FileSystem& files, const fs::path& path, Catalogue& catalogue,
                         const Messenger& m) {
  auto file = ReadRecordFile(files, files.ResolveNoCase(path), kGroupRecordSize);
  if (!file.ok()) {
    ShowErrorMessage(m, "Kan ej hitta filen med gruppinformation");
    return file.status();
  }
  const RecordView view = file->view();
  const size_t n = view.count();
  // Index g is group g; element 0 stays empty.
  std::vector<FixedName> names(n + 1);
  for (size_t g = 1; g <= n; ++g)
    names[g] = std::string(TrimBlanks(ReadFixedText(view.record(g), 0, kGroupRecordSize)));
  catalogue.GroupNames = std::move(names);
  catalogue.GroupCount = static_cast<std::int32_t>(n);
  return Status::Ok();
}

void BlankUnusedGroups(Catalogue& catalogue) {
  auto& groups = catalogue.GroupNames;
  // A table holding only element 0 has no groups to check.
  if (groups.size() <= 1) return;
  // The bound is the table's own size, not GroupCount.
  const size_t upper = groups.size() - 1;
  std::vector<bool> used(upper + 1, false);
  // Every name is trimmed first, so used groups end up trimmed and unused ones end up as exactly
  // 20 blanks.
  for (size_t g = 1; g <= upper; ++g) groups[g] = std::string(TrimBlanks(groups[g]));
  const size_t n = EntryCount(catalogue);
  for (size_t k = 1; k <= n; ++k) {
    const std::int32_t g = catalogue.InvestmentArray[k].GroupNumber;
    // Group numbers 0 or above the bound mark nothing.
    if (g >= 1 && static_cast<size_t>(g) <= upper) used[static_cast<size_t>(g)] = true;
  }
  // For example, with groups 1..3 where the entries use only 1 and 3, group 2 becomes 20 blanks,
  // and group 3 keeps number 3.
  for (size_t g = 1; g <= upper; ++g)
    if (!used[g]) groups[g] = std::string(kFixedNameLength, ' ');
}

std::int32_t FindObjectIndex(const Catalogue& catalogue, std::string_view name) {
  // Both sides are trimmed and compared byte for byte, so letter case counts; the lowest matching
  // index wins.
  const std::string_view wanted = TrimBlanks(name);
  const size_t n = EntryCount(catalogue);
  for (size_t i = 1; i <= n; ++i)
    if (TrimBlanks(catalogue.InvestmentArray[i].DisplayName) == wanted) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t GroupIndexFromName(const Catalogue& catalogue, std::string_view name) {
  const std::string_view wanted = TrimBlanks(name);
  // GroupCount is clamped to the stored names in the same way EntryCount clamps InvestmentCount.
  const size_t stored = catalogue.GroupNames.empty() ? 0 : catalogue.GroupNames.size() - 1;
  const size_t count = std::min<size_t>(static_cast<size_t>(std::max(catalogue.GroupCount, 0)), stored);
  for (size_t g = 1; g <= count; ++g)
    if (TrimBlanks(catalogue.GroupNames[g]) == wanted) return static_cast<std::int32_t>(g);
  return 0;
}

}  // namespace pk
