// MetaStock folders: index parsing, the choice between the indexes, data-file decoding
// and the program's rows of text.
#include "core/metastock_reader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/basic_conversions.h"
#include "core/day_numbers.h"
#include "core/metastock_layout.h"
#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk {

// ---- format helpers ----

float DecodeMbf(std::span<const std::uint8_t, 4> b) {
  // The exponent byte carries a bias of 129, and a zero exponent means zero whatever the mantissa
  // holds, so the mantissa is not built in that case.
  const int exponent = b[3];
  if (exponent == 0) return 0.0f;
  // Bit 7 of b[2] is the sign, so only its low seven bits join b[1] and b[0] to form the 23 stored
  // mantissa bits.
  const std::uint32_t mantissa =
      (static_cast<std::uint32_t>(b[2] & 0x7F) << 16) | (static_cast<std::uint32_t>(b[1]) << 8) | b[0];
  // Dividing by 8388608 (2 to the 23rd) and adding the implied leading 1 gives a significand in
  // [1, 2), scaled by 2 to the (exponent - 129); bytes 00 00 00 81 give 1.0 and 00 00 00 82 give
  // 2.0.
  const double magnitude = std::ldexp(1.0 + mantissa / 8388608.0, exponent - 129);
  // Exponent 2 works out to about 2 to the -127, roughly 5.9e-39, well under the cut-off.
  if (magnitude < 1e-30) return 0.0f;  // also the "zero" some writers store as exponent 2
  // Exact: 24 significant bits and an exponent that float32 holds.
  return static_cast<float>((b[2] & 0x80) != 0 ? -magnitude : magnitude);
}

// Precondition: at least four bytes from offset, since first<4>() takes exactly four.
float DecodeMbfAt(std::span<const std::uint8_t> bytes, size_t offset) {
  return DecodeMbf(bytes.subspan(offset).first<4>());
}

std::uint8_t FieldBitsFromCount(int field_count, char period) {
  using namespace msfield;
  constexpr std::uint8_t kFive = kDate | kHigh | kLow | kClose | kVolume;
  constexpr std::uint8_t kSix = kFive | kOpen;
  constexpr std::uint8_t kSeven = kSix | kOpenInterest;
  // Eight fields are checked before the period, so any period gets the time bit with that count,
  // not only 'I'.
  if (field_count == 8) return kSeven | kTime;
  if (period == 'I') {
    if (field_count == 6) return kFive | kTime;
    if (field_count == 7) return kSix | kTime;
    // An intraday record with 5 fields has no layout here and yields 0, which ParseMaster reports
    // and passes over.
    return 0;
  }
  if (field_count == 5) return kFive;
  if (field_count == 6) return kSix;
  if (field_count == 7) return kSeven;
  return 0;
}

// Each set bit is one four-byte field of a data record; kSix is 63, six bits, so ReadBars uses
// 24-byte records.
int FieldCount(std::uint8_t field_bits) {
  return std::popcount(field_bits);
}

std::string DataFileName(int file_number) {
  // File number 255 gives "F255.DAT" and 256 gives "F256.MWD".
  return "F" + std::to_string(file_number) + (file_number <= 255 ? ".DAT" : ".MWD");
}

std::string RowDateText(std::int32_t ymd) {
  char text[16];
  // Integer division splits YYYYMMDD into year, month and day; snprintf bounds the write to the
  // 16-byte buffer, and a valid date yields 10 characters.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", ymd / 10000, ymd / 100 % 100, ymd % 100);
  return text;
}

std::string RowNumberText(float value) {
  // -0.0f compares equal to 0.0f, so both come out as "0".
  if (value == 0.0f) return "0";  // no "-0"
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;  // shortest round trip
  return std::string(text, end);
}

namespace {

namespace M = mslayout::master;
namespace E = mslayout::emaster;
namespace X = mslayout::xmaster;

// A text field: up to the first NUL (junk may follow it), Windows-1252, trimmed.
std::string FieldText(std::span<const std::uint8_t> record, mslayout::TextField where) {
  // Each TextField of the layout ends inside its record, for example 139 + 52 = 191 of EMASTER's
  // 192 bytes, so this subspan stays in range.
  const auto field = record.subspan(where.offset, where.width);
  const auto nul = std::find(field.begin(), field.end(), std::uint8_t{0});
  const std::string raw(field.begin(), nul);
  return std::string(TrimBlanks(Cp1252ToUtf8(raw)));
}

// A float date YYMMDD with YY = year - 1900; 0 when nothing sensible is stored.
std::int32_t YmdFromFloat(float value) {
  // The negated comparison also rejects NaN. Adding 19000000 shifts YY by 1900 years, so a stored
  // YY of 100 becomes year 2000; lround absorbs float error in the stored value.
  if (!(value > 0.0f) || value > 9991231.0f) return 0;
  return static_cast<std::int32_t>(std::lround(value)) + 19000000;
}

bool IsValidYmd(std::int32_t ymd) {
  return IsValidDate(ymd / 10000, ymd / 100 % 100, ymd % 100);
}

bool IsValidTime(std::int32_t hms) {
  // Negative values are refused first, so the divisions and remainders below never see a negative
  // part.
  return hms >= 0 && hms / 10000 < 24 && hms / 100 % 100 < 60 && hms % 100 < 60;
}

// One index file's records: a security per usable record, and every record's file number
// (also of the records passed over) for lining EMASTER up with MASTER.
struct IndexRecords {
  std::vector<MetaStockSecurity> securities;
  // One entry per record in index order, passed-over records included, so two indexes' vectors
  // compare equal only when every record lines up.
  std::vector<int> file_numbers;
  std::vector<std::string> long_names;  // EMASTER only: @139 of every record, possibly empty
};

// The count of an index and whether the file holds that many records after its header.
std::optional<size_t> CheckedCount(const Bytes& bytes, size_t record_size, size_t count, const char* name,
                                   std::vector<std::string>& notes) {
  if (bytes.size() < record_size) {
    notes.push_back(std::string(name) + " is shorter than one record and is ignored");
    return std::nullopt;
  }
  // The header takes one record's room, so count records need (count + 1) times the size; a MASTER
  // listing 3 needs 4 × 53 = 212 bytes. The size check above keeps the "holds only" figure from
  // going below zero.
  if (record_size * (count + 1) > bytes.size()) {
    notes.push_back(std::string(name) + " lists " + std::to_string(count) + " securities but holds only " +
                    std::to_string(bytes.size() / record_size - 1) + " records; it is ignored");
    return std::nullopt;
  }
  return count;
}

void NoteRecord(std::vector<std::string>& notes, const char* index, size_t record, const std::string& why) {
  notes.push_back(std::string(index) + " record " + std::to_string(record) + " " + why +
                  "; it is passed over");
}

std::optional<IndexRecords> ParseMaster(const Bytes& bytes, std::vector<std::string>& notes) {
  // The count is read only when the two header bytes exist; a shorter file gets 0 here and is then
  // refused by CheckedCount as shorter than one record.
  const auto count =
      CheckedCount(bytes, M::kSize, bytes.size() >= 2 ? GetU16(bytes, M::kCountAt) : 0, "MASTER", notes);
  if (!count) return std::nullopt;
  IndexRecords out;
  // Record i starts at kSize × i, right after the header record.
  for (size_t i = 1; i <= *count; ++i) {
    const auto rec = std::span(bytes).subspan(M::kSize * i, M::kSize);
    const int file_number = rec[M::kFileNumberAt];
    // Recorded before the checks below so that skipped records still keep file_numbers aligned
    // with the record numbers.
    out.file_numbers.push_back(file_number);
    MetaStockSecurity s;
    s.period = static_cast<char>(rec[M::kPeriodAt]);
    s.field_bits = FieldBitsFromCount(rec[M::kFieldCountAt], s.period);
    if (file_number == 0) {
      NoteRecord(notes, "MASTER", i, "has no file number");
      continue;
    }
    if (s.field_bits == 0) {
      NoteRecord(notes, "MASTER", i,
                 "has " + std::to_string(rec[M::kFieldCountAt]) + " fields, a layout we do not know");
      continue;
    }
    s.file_number = file_number;
    s.long_name = FieldText(rec, M::kName);
    s.first_date = YmdFromFloat(DecodeMbfAt(rec, M::kFirstDateAt));
    s.last_date = YmdFromFloat(DecodeMbfAt(rec, M::kLastDateAt));
    s.symbol = FieldText(rec, M::kSymbol);
    s.record_number = static_cast<int>(i);
    s.index = MetaStockIndex::Master;
    out.securities.push_back(std::move(s));
  }
  return out;
}

std::optional<IndexRecords> ParseEmaster(const Bytes& bytes, std::vector<std::string>& notes) {
  const auto count =
      CheckedCount(bytes, E::kSize, bytes.size() >= 2 ? GetU16(bytes, E::kCountAt) : 0, "EMASTER", notes);
  if (!count) return std::nullopt;
  IndexRecords out;
  for (size_t i = 1; i <= *count; ++i) {
    const auto rec = std::span(bytes).subspan(E::kSize * i, E::kSize);
    // A single byte here, so MASTER and EMASTER reach only file numbers up to 255.
    const int file_number = rec[E::kFileNumberAt];
    out.file_numbers.push_back(file_number);
    // Pushed for every record, skipped or not, so long_names[record_number - 1] can serve the
    // MASTER merge below.
    out.long_names.push_back(FieldText(rec, E::kLongName));
    MetaStockSecurity s;
    s.period = static_cast<char>(rec[E::kPeriodAt]);
    // A nonzero field-bits byte wins; a zero byte falls back to the count as MASTER does it.
    s.field_bits = rec[E::kFieldBitsAt] != 0 ? rec[E::kFieldBitsAt]
                                             : FieldBitsFromCount(rec[E::kFieldCountAt], s.period);
    if (file_number == 0) {
      NoteRecord(notes, "EMASTER", i, "has no file number");
      continue;
    }
    // Unlike MASTER, only a date field is required; an unknown mix of other bits is accepted.
    if ((s.field_bits & msfield::kDate) == 0) {
      NoteRecord(notes, "EMASTER", i, "has no date field");
      continue;
    }
    s.file_number = file_number;
    s.symbol = FieldText(rec, E::kSymbol);
    s.long_name = out.long_names.back();
    if (s.long_name.empty()) s.long_name = FieldText(rec, E::kShortName);
    s.first_date = YmdFromFloat(GetF32(rec, E::kFirstDateAt));
    // Only the first date has this int32 fallback; the last date relies on the float alone.
    if (s.first_date == 0 && IsValidYmd(GetI32(rec, E::kFirstYmdAt)))
      s.first_date = GetI32(rec, E::kFirstYmdAt);
    s.last_date = YmdFromFloat(GetF32(rec, E::kLastDateAt));
    s.record_number = static_cast<int>(i);
    s.index = MetaStockIndex::Emaster;
    out.securities.push_back(std::move(s));
  }
  return out;
}

std::optional<IndexRecords> ParseXmaster(const Bytes& bytes, std::vector<std::string>& notes) {
  // The signature is compared only when four bytes exist; a shorter file goes on to CheckedCount,
  // which rejects it as shorter than one record.
  if (bytes.size() >= 4 && !std::equal(X::kSignature.begin(), X::kSignature.end(), bytes.begin())) {
    notes.push_back("XMASTER has no XMASTER signature and is ignored");
    return std::nullopt;
  }
  const auto count =
      CheckedCount(bytes, X::kSize, bytes.size() >= 12 ? GetU16(bytes, X::kCountAt) : 0, "XMASTER", notes);
  if (!count) return std::nullopt;
  IndexRecords out;
  for (size_t i = 1; i <= *count; ++i) {
    const auto rec = std::span(bytes).subspan(X::kSize * i, X::kSize);
    // A uint16, so XMASTER is the index that can list file numbers above 255, the .MWD files.
    const int file_number = GetU16(rec, X::kFileNumberAt);
    out.file_numbers.push_back(file_number);
    MetaStockSecurity s;
    s.period = static_cast<char>(rec[X::kPeriodAt]);
    s.field_bits = rec[X::kFieldBitsAt];
    if (file_number == 0) {
      NoteRecord(notes, "XMASTER", i, "has no file number");
      continue;
    }
    if ((s.field_bits & msfield::kDate) == 0) {
      NoteRecord(notes, "XMASTER", i, "has no date field");
      continue;
    }
    s.file_number = file_number;
    s.symbol = FieldText(rec, X::kSymbol);
    s.long_name = FieldText(rec, X::kName);
    // These dates are already YYYYMMDD and are taken as stored, without a validity check.
    s.first_date = GetI32(rec, X::kFirstDateAt);
    s.last_date = GetI32(rec, X::kLastDateAt);
    s.record_number = static_cast<int>(i);
    s.index = MetaStockIndex::Xmaster;
    out.securities.push_back(std::move(s));
  }
  return out;
}

std::string Where(const fs::path& folder) {
  return " in MetaStock folder " + folder.string();
}

}  // namespace

// ---- typed core ----

Result<std::shared_ptr<const MetaStockReader::Parsed>> MetaStockReader::ParseIndexes(
    const fs::path& folder) const {
  if (!files_.IsDirectory(folder))
    return Status(ErrorCode::NotFound, "MetaStock folder not found: " + folder.string());

  static constexpr const char* kNames[3] = {"MASTER", "EMASTER", "XMASTER"};
  // One slot per index in kNames order; a slot stays empty when the file is absent or could not be
  // read.
  std::vector<std::optional<Bytes>> bytes(3);
  std::vector<std::string> read_notes;
  bool any_index = false;
  for (int k = 0; k < 3; ++k) {
    const auto path = files_.FindNoCase(folder, kNames[k]);
    if (!path) continue;
    any_index = true;
    auto read = files_.ReadAll(*path);
    if (read.ok())
      bytes[k] = std::move(read).value();
    else
      read_notes.push_back(std::string(kNames[k]) + " cannot be read (" + read.status().message() + ")");
  }

  // Normalising the path lets spellings such as "a/./b" and "a/b" share one cache entry.
  const std::string key = folder.lexically_normal().generic_string();
  // The files are always read again; only parsing is skipped, and only when all three slots equal
  // the cached bytes, absence included, and no read failed.
  if (auto it = parsed_.find(key);
      it != parsed_.end() && it->second->index_bytes == bytes && read_notes.empty())
    return it->second;

  auto parsed = std::make_shared<Parsed>();
  MetaStockListing& listing = parsed->listing;
  listing.notes = read_notes;
  std::optional<IndexRecords> master, emaster, xmaster;
  if (bytes[0]) master = ParseMaster(*bytes[0], listing.notes);
  if (bytes[1]) emaster = ParseEmaster(*bytes[1], listing.notes);
  if (bytes[2]) xmaster = ParseXmaster(*bytes[2], listing.notes);

  // MASTER supplies the securities when usable; EMASTER alone supplies them only without MASTER;
  // XMASTER's are always appended.
  if (master) {
    listing.securities = master->securities;
    if (emaster && emaster->file_numbers == master->file_numbers) {
      // Same securities in the same order: EMASTER adds the names MASTER cuts to 16.
      for (auto& s : listing.securities) {
        // Equal file_numbers vectors mean both indexes have the same record count, so
        // record_number - 1 is a valid index here.
        const std::string& long_name = emaster->long_names[s.record_number - 1];
        if (!long_name.empty()) {
          s.long_name = long_name;
          // Marks that the shown name came from EMASTER.
          s.index = MetaStockIndex::Emaster;
        }
      }
    } else if (emaster) {
      listing.notes.push_back("EMASTER does not match MASTER; its names are not used");
    }
  } else if (emaster) {
    listing.securities = emaster->securities;
  }
  if (xmaster)
    listing.securities.insert(listing.securities.end(), xmaster->securities.begin(),
                              xmaster->securities.end());

  // A folder with no index files gets an empty listing; an error comes only when some index was
  // found yet none parsed, with every note joined by "; ".
  if (any_index && !master && !emaster && !xmaster) {
    std::string why;
    for (const auto& note : listing.notes) why += (why.empty() ? "" : "; ") + note;
    return Status(ErrorCode::Corrupt, "no usable index" + Where(folder) + ": " + why);
  }
  // A stable sort keeps index order among equal file numbers, MASTER or EMASTER before XMASTER,
  // and ReadDailyBars takes the first match among equal names.
  std::stable_sort(
      listing.securities.begin(), listing.securities.end(),
      [](const MetaStockSecurity& a, const MetaStockSecurity& b) { return a.file_number < b.file_number; });
  for (auto& s : listing.securities) s.data_file_name = DataFileName(s.file_number);

  // Kept so the next call can compare the freshly read bytes against these.
  parsed->index_bytes = std::move(bytes);
  // An index that could not be read is tried again by the next call.
  if (read_notes.empty())
    parsed_[key] = parsed;
  else
    parsed_.erase(key);
  return std::shared_ptr<const Parsed>(parsed);
}

Result<MetaStockListing> MetaStockReader::ListSecurities(const fs::path& folder) const {
  auto parsed = ParseIndexes(folder);
  if (!parsed.ok()) return parsed.status();
  // A copy, so the data-file fields filled below never reach the cached listing.
  MetaStockListing listing = (*parsed)->listing;

  // One look at the folder for all data files: names may come in any letter case.
  std::set<std::string> exact;
  std::map<std::string, std::string> lower;
  std::vector<std::string> names = files_.List(folder);
  // Sorting first means that when two names differ only in case, emplace keeps the first in sorted
  // order for the case-blind lookup.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    exact.insert(name);
    lower.emplace(AsciiLower(name), name);
  }
  for (auto& s : listing.securities) {
    std::string found;
    // An exact name is preferred over a case-blind match.
    if (exact.count(s.data_file_name) != 0) {
      found = s.data_file_name;
    } else if (auto it = lower.find(AsciiLower(s.data_file_name)); it != lower.end()) {
      found = it->second;
    }
    // An entry that is a directory does not count as the data file.
    if (!found.empty() && !files_.IsDirectory(folder / found)) {
      s.data_file_exists = true;
      s.data_file = folder / found;
    }
  }
  return listing;
}

Result<std::vector<MetaStockBar>> MetaStockReader::ReadBars(const fs::path& folder,
                                                            const MetaStockSecurity& security) const {
  const std::string file_name =
      security.data_file_name.empty() ? DataFileName(security.file_number) : security.data_file_name;
  const std::string what = file_name + " of " + security.DisplayName() + Where(folder);
  const int fields = FieldCount(security.field_bits);
  if ((security.field_bits & msfield::kDate) == 0 || fields == 0)
    return Status(ErrorCode::Corrupt, "no date field in the layout of " + what);

  const auto path = files_.FindNoCase(folder, file_name);
  if (!path || files_.IsDirectory(*path)) return Status(ErrorCode::NotFound, "data file missing: " + what);
  auto read = files_.ReadAll(*path);
  if (!read.ok())
    return Status(read.status().code(), "cannot read data file " + what + ": " + read.status().message());
  const Bytes& bytes = *read;

  // Every field is a four-byte MBF value and the header is one record of the same size; seven
  // fields give 28-byte records.
  const size_t record_size = 4 * static_cast<size_t>(fields);
  const size_t complete = bytes.size() / record_size;  // the header included
  // A file shorter than one record gives no bars rather than an error.
  if (complete == 0) return std::vector<MetaStockBar>{};
  // The header's count includes the header; bytes after it are junk. A shorter file gives
  // the complete records it has.
  const size_t counted = GetU16(bytes, mslayout::kDataRecordCountAt);
  // Header count 101 with 80 complete records gives n = min(100, 79) = 79; a count of 0 gives no
  // bars.
  const size_t n = std::min(counted == 0 ? 0 : counted - 1, complete - 1);

  const std::uint8_t bits = security.field_bits;
  std::vector<MetaStockBar> bars;
  bars.reserve(n);
  for (size_t k = 1; k <= n; ++k) {
    const auto rec = std::span(bytes).subspan(record_size * k, record_size);
    size_t at = 0;
    // Reads the fields in sequence, advancing only for present bits, so the calls below must stay
    // in data-record order date, time, open, high, low, close, volume, open interest or the values
    // shift.
    auto next = [&](std::uint8_t bit) -> std::optional<float> {
      if ((bits & bit) == 0) return std::nullopt;
      const float v = DecodeMbfAt(rec, at);
      at += 4;
      return v;
    };
    MetaStockBar bar;
    // The check on the date bit above guarantees this optional holds a value.
    const float date = *next(msfield::kDate);
    bar.date = YmdFromFloat(date);
    // One bad date fails the whole read; no partial series is returned.
    if (!IsValidYmd(bar.date))
      return Status(ErrorCode::Corrupt, file_name + Where(folder) + ", record " + std::to_string(k) + ": " +
                                            RowNumberText(date) + " is not a date");
    if (auto time = next(msfield::kTime)) {
      bar.time = static_cast<std::int32_t>(std::lround(*time));
      if (!IsValidTime(*bar.time))
        return Status(ErrorCode::Corrupt, file_name + Where(folder) + ", record " + std::to_string(k) + ": " +
                                              RowNumberText(*time) + " is not a time of day");
    }
    bar.open = next(msfield::kOpen);
    bar.high = next(msfield::kHigh);
    bar.low = next(msfield::kLow);
    bar.close = next(msfield::kClose);
    bar.volume = next(msfield::kVolume);
    bar.open_interest = next(msfield::kOpenInterest);
    bars.push_back(bar);
  }
  return bars;
}

// ---- the program's calls ----

Result<std::vector<std::string>> MetaStockReader::ReadStockItem(const fs::path& folder) const {
  auto listing = ListSecurities(folder);
  if (!listing.ok()) return listing.status();
  std::vector<std::string> names;
  for (const auto& s : listing->securities)
    if (s.period == 'D' && s.data_file_exists) names.push_back(s.DisplayName());
  return names;
}

Result<std::vector<MetaStockBar>> MetaStockReader::ReadDailyBars(const fs::path& folder,
                                                                 std::string_view name) const {
  auto parsed = ParseIndexes(folder);
  if (!parsed.ok()) return parsed.status();
  const MetaStockSecurity* first = nullptr;
  bool other_period = false;
  for (const auto& s : (*parsed)->listing.securities) {
    if (s.DisplayName() != name) continue;
    // Remembered so a name known only for other periods gets a clearer error than "not found".
    if (s.period != 'D') {
      other_period = true;
      continue;
    }
    // Among equal names, the first whose data file is there (the one the name list shows).
    if (first == nullptr) first = &s;
    // The listing's data-file fields are not filled in the cached listing, so the disk is checked
    // here.
    if (auto path = files_.FindNoCase(folder, s.data_file_name); path && !files_.IsDirectory(*path))
      return ReadBars(folder, s);
  }
  if (first != nullptr) return ReadBars(folder, *first);  // reports the missing file
  if (other_period)
    return Status(ErrorCode::InvalidArgument,
                  "\"" + std::string(name) + "\" is not a daily security" + Where(folder));
  return Status(ErrorCode::NotFound, "no security \"" + std::string(name) + "\"" + Where(folder));
}

namespace {

std::string FieldOrZero(const std::optional<float>& value) {
  // An absent field becomes "0", so every row has all seven texts.
  return value ? RowNumberText(*value) : "0";
}

MetaStockRow RowOf(const MetaStockBar& bar) {
  // Open interest fills the seventh field, which ReadMetaStockPrices stores as Extra.
  return {RowDateText(bar.date),         FieldOrZero(bar.open),  FieldOrZero(bar.high),
          FieldOrZero(bar.low),          FieldOrZero(bar.close), FieldOrZero(bar.volume),
          FieldOrZero(bar.open_interest)};
}

}  // namespace

Result<std::int32_t> MetaStockReader::ReadData(const fs::path& folder, std::string_view name,
                                               MetaStockRows& rows) const {
  auto bars = ReadDailyBars(folder, name);
  if (!bars.ok()) return bars.status();
  rows.clear();
  // One empty row with upper bound 0 tells the caller there are no days.
  if (bars->empty()) {
    rows.resize(1);
    return 0;
  }
  // Row 0 repeats the oldest day and an empty row ends the days, so a caller that reads
  // rows 1 to the upper bound minus 1 still gets every day.
  rows.reserve(bars->size() + 2);
  // Row 0 duplicates the oldest bar before the days themselves start at row 1.
  rows.push_back(RowOf(bars->front()));
  for (const auto& bar : *bars) rows.push_back(RowOf(bar));
  // The empty terminator row makes size() - 1 one past the newest day.
  rows.emplace_back();
  return static_cast<std::int32_t>(bars->size());
}

Result<std::int32_t> MetaStockReader::ReadLast2(const fs::path& folder, std::string_view name,
                                                MetaStockRows& rows) const {
  auto bars = ReadDailyBars(folder, name);
  if (!bars.ok()) return bars.status();
  rows.clear();
  // Rows stay empty here; ReadLastPrices then builds a series of element 0 only.
  if (bars->empty()) return 0;
  // Two default rows: with a single bar, row 0 keeps an empty date, which ReadLastPrices skips.
  rows.resize(2);
  if (bars->size() >= 2) rows[0] = RowOf((*bars)[bars->size() - 2]);
  rows[1] = RowOf(bars->back());
  return 2;
}

}  // namespace pk
