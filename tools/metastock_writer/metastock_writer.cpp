// MetaStock folder writer for fixtures and sample data. The record layouts are the
// reader's own (core/metastock_layout.h).
#include "metastock_writer/metastock_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/day_numbers.h"
#include "core/metastock_layout.h"
#include "core/metastock_reader.h"
#include "core/record_io.h"
#include "core/text_codec.h"

namespace pk {

// IEEE single to 4-byte MBF: MBF's exponent bias is two above IEEE's, and the sign sits in the top
// bit of byte 2 above the mantissa's top seven bits. Example: 1.0f has bits 0x3F800000, exponent
// 127 and mantissa 0, so the bytes are {0, 0, 0, 129}.
std::array<std::uint8_t, 4> EncodeMbf(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t sign = bits >> 31;
  const int ieee_exponent = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  if (ieee_exponent == 0) return {0, 0, 0, 0};  // zero and the subnormals, below MBF's range
  int exponent = ieee_exponent + 2;
  // IEEE exponents 254 and 255 (the largest floats, infinity and NaN) would need 256 or 257, so
  // they become the largest MBF magnitude, keeping the sign.
  if (exponent > 255 || std::isnan(value)) {
    exponent = 255;
    mantissa = 0x7FFFFF;
  }
  return {static_cast<std::uint8_t>(mantissa), static_cast<std::uint8_t>(mantissa >> 8),
          static_cast<std::uint8_t>((sign << 7) | (mantissa >> 16)), static_cast<std::uint8_t>(exponent)};
}

namespace {

namespace M = mslayout::master;
namespace E = mslayout::emaster;
namespace X = mslayout::xmaster;

struct Writer {
  const MetaStockWriteOptions& options;

  void Mbf(std::span<std::uint8_t> rec, size_t offset, float value) const {
    std::array<std::uint8_t, 4> b = EncodeMbf(value);
    // Only a value equal to 0 (0.0f or -0.0f) is written this way when the option is set; every
    // other value goes through EncodeMbf.
    if (value == 0.0f && options.zero_as_exponent_2) b = {0, 0, 0, 2};
    std::copy(b.begin(), b.end(), rec.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  std::string Name(const std::string& upper) const {
    // Names are passed in upper case; the option lowers them for folders that store lower-case
    // file names.
    return options.lower_case_names ? AsciiLower(upper) : upper;
  }
};

// A YYYYMMDD date as the float YYMMDD of MASTER and the data files (0 stays 0).
float FloatDate(std::int32_t ymd) {
  // Subtracting 19000000 leaves YYMMDD for years 1900 to 1999 and puts a leading 1 in front from
  // 2000 on.
  return ymd == 0 ? 0.0f : static_cast<float>(ymd - 19000000);
}

// A NUL-ended text field: Windows-1252, at most width - 1 bytes, the rest NULs.
void PutTerminatedText(std::span<std::uint8_t> rec, mslayout::TextField where, const std::string& utf8) {
  std::string bytes = Utf8ToCp1252(utf8);
  // Cut after conversion, so the limit counts Windows-1252 bytes, and width - 1 leaves room for at
  // least one closing NUL.
  bytes.resize(std::min(bytes.size(), where.width - 1));
  std::memcpy(rec.data() + where.offset, bytes.data(), bytes.size());
}
// A blank-padded text field.
void PutFixedText(std::span<std::uint8_t> rec, mslayout::TextField where, const std::string& utf8) {
  WriteFixedText(rec, where.offset, where.width, utf8);
}

std::int32_t FirstDate(const MetaStockFixtureSecurity& s) {
  // An empty history gives date 0, which FloatDate keeps as 0.
  return s.bars.empty() ? 0 : s.bars.front().date;
}
std::int32_t LastDate(const MetaStockFixtureSecurity& s) {
  return s.bars.empty() ? 0 : s.bars.back().date;
}

Bytes DataFile(const Writer& w, const MetaStockFixtureSecurity& s, std::uint8_t bits) {
  // Four bytes for each field present in bits; a layout with 7 fields gives 28-byte records.
  const size_t record_size = 4 * static_cast<size_t>(FieldCount(bits));
  RecordWriter out(record_size);
  auto header = out.Add();
  // The count includes the header record itself: 100 bars give 101. Check caps the bars at 65534,
  // so the count fits 16 bits.
  PutU16(header, mslayout::kDataRecordCountAt, static_cast<std::uint16_t>(s.bars.size() + 1));
  for (const auto& bar : s.bars) {
    auto rec = out.Add();
    size_t at = 0;
    auto put = [&](std::uint8_t bit, float value) {
      // A field missing from bits is skipped without moving `at`, so the fields that are present
      // sit next to each other.
      if ((bits & bit) == 0) return;
      w.Mbf(rec, at, value);
      at += 4;
    };
    // Always in this order: date, time, open, high, low, close, volume, open interest.
    put(msfield::kDate, FloatDate(bar.date));
    put(msfield::kTime, static_cast<float>(bar.time));
    put(msfield::kOpen, bar.open);
    put(msfield::kHigh, bar.high);
    put(msfield::kLow, bar.low);
    put(msfield::kClose, bar.close);
    put(msfield::kVolume, bar.volume);
    put(msfield::kOpenInterest, bar.open_interest);
  }
  Bytes bytes = out.bytes();
  // Optional bytes appended after the last record, cycling through seven letters from 'J'.
  for (size_t i = 0; i < w.options.junk_tail_bytes; ++i)
    bytes.push_back(static_cast<std::uint8_t>('J' + i % 7));
  return bytes;
}

Bytes MasterFile(const Writer& w, const std::vector<const MetaStockFixtureSecurity*>& list) {
  RecordWriter out(M::kSize);
  auto header = out.Add();
  PutU16(header, M::kCountAt, static_cast<std::uint16_t>(list.size()));
  int highest = 0;
  // The highest file number is 0 when the list is empty.
  for (const auto* s : list) highest = std::max(highest, s->file_number);
  PutU16(header, M::kHighestFileAt, static_cast<std::uint16_t>(highest));
  for (const auto* s : list) {
    auto rec = out.Add();
    // One record per security, in list order, with the file number, the field count and the record
    // length of 4 bytes per field.
    rec[M::kFileNumberAt] = static_cast<std::uint8_t>(s->file_number);
    PutU16(rec, M::kFileTypeAt, 101);
    rec[M::kRecordLengthAt] = static_cast<std::uint8_t>(4 * s->field_count);
    rec[M::kFieldCountAt] = static_cast<std::uint8_t>(s->field_count);
    PutFixedText(rec, M::kName, s->name);
    // MASTER holds its dates as MBF floats; EMASTER writes IEEE floats plus a whole YYYYMMDD, and
    // XMASTER only whole YYYYMMDD numbers.
    w.Mbf(rec, M::kFirstDateAt, FloatDate(FirstDate(*s)));
    w.Mbf(rec, M::kLastDateAt, FloatDate(LastDate(*s)));
    rec[M::kPeriodAt] = static_cast<std::uint8_t>(s->period);
    PutFixedText(rec, M::kSymbol, s->symbol);
    rec[50] = ' ';
    rec[51] = ' ';
  }
  return out.bytes();
}

// With stale_extra every real entry is named "Stale <name>" and a copy of the first security is
// added with file number 255 and symbol STALE; the header count includes that copy, while the
// highest file number is taken from the list alone.
Bytes EmasterFile(const std::vector<const MetaStockFixtureSecurity*>& list, bool stale_extra) {
  RecordWriter out(E::kSize);
  auto header = out.Add();
  PutU16(header, E::kCountAt, static_cast<std::uint16_t>(list.size() + (stale_extra ? 1 : 0)));
  int highest = 0;
  for (const auto* s : list) highest = std::max(highest, s->file_number);
  PutU16(header, E::kHighestFileAt, static_cast<std::uint16_t>(highest));
  auto add = [&](const MetaStockFixtureSecurity& s, const std::string& long_name) {
    auto rec = out.Add();
    rec[0] = '6';
    rec[1] = '6';
    rec[E::kFileNumberAt] = static_cast<std::uint8_t>(s.file_number);
    rec[E::kFieldCountAt] = static_cast<std::uint8_t>(s.field_count);
    rec[E::kFieldBitsAt] = FieldBitsFromCount(s.field_count, s.period);
    rec[9] = ' ';
    PutTerminatedText(rec, E::kSymbol, s.symbol);
    // The short and the long name fields both get the long name; each is cut to its own width.
    PutTerminatedText(rec, E::kShortName, long_name);
    rec[E::kPeriodAt] = static_cast<std::uint8_t>(s.period);
    PutF32(rec, E::kFirstDateAt, FloatDate(FirstDate(s)));
    PutF32(rec, E::kLastDateAt, FloatDate(LastDate(s)));
    PutI32(rec, E::kFirstYmdAt, FirstDate(s));
    PutTerminatedText(rec, E::kLongName, long_name);
  };
  for (const auto* s : list) add(*s, stale_extra ? "Stale " + s->name : s->name);
  if (stale_extra && !list.empty()) {
    MetaStockFixtureSecurity stale = *list.front();
    stale.file_number = 255;
    stale.symbol = "STALE";
    add(stale, "Stale security");
  }
  return out.bytes();
}

// XMASTER holds the securities with file numbers above 255. The next free file number is one past
// the highest, at least 256 and at most 65535: files 256 and 300 give 301, an empty list 256.
Bytes XmasterFile(const std::vector<const MetaStockFixtureSecurity*>& list) {
  RecordWriter out(X::kSize);
  auto header = out.Add();
  std::copy(X::kSignature.begin(), X::kSignature.end(), header.begin());
  PutU16(header, X::kCountAt, static_cast<std::uint16_t>(list.size()));
  // The count is written at both places the layout gives for it.
  PutU16(header, X::kCountAgainAt, static_cast<std::uint16_t>(list.size()));
  int highest = 255;
  for (const auto* s : list) highest = std::max(highest, s->file_number);
  PutU16(header, X::kNextFreeFileAt, static_cast<std::uint16_t>(std::min(highest + 1, 65535)));
  for (const auto* s : list) {
    auto rec = out.Add();
    rec[0] = 1;
    PutTerminatedText(rec, X::kSymbol, s->symbol);
    PutTerminatedText(rec, X::kName, s->name);
    rec[X::kPeriodAt] = static_cast<std::uint8_t>(s->period);
    PutU16(rec, X::kFileNumberAt, static_cast<std::uint16_t>(s->file_number));
    rec[X::kFieldBitsAt] = FieldBitsFromCount(s->field_count, s->period);
    PutI32(rec, X::kFirstDateAt, FirstDate(*s));
    PutI32(rec, X::kLastDateAt, LastDate(*s));
  }
  return out.bytes();
}

// Limits the layouts need: a file number that fits 16 bits, a symbol of at most 14 Windows-1252
// bytes, a field count with a known layout, and few enough bars for the data file's count with its
// header to fit 16 bits.
Status Check(const MetaStockFixtureSecurity& s) {
  const std::string what = "security " + s.symbol + ": ";
  if (s.file_number < 1 || s.file_number > 65535)
    return Status(ErrorCode::InvalidArgument, what + "file number outside 1..65535");
  if (Utf8ToCp1252(s.symbol).size() > 14)
    return Status(ErrorCode::InvalidArgument, what + "symbol longer than 14");
  if (FieldBitsFromCount(s.field_count, s.period) == 0)
    return Status(ErrorCode::InvalidArgument,
                  what + "no layout for " + std::to_string(s.field_count) + " fields");
  if (s.bars.size() > 65534) return Status(ErrorCode::InvalidArgument, what + "more than 65534 bars");
  return Status::Ok();
}

}  // namespace

Status WriteMetaStockFolder(FileSystem& files, const fs::path& folder,
                            const std::vector<MetaStockFixtureSecurity>& securities,
                            const MetaStockWriteOptions& options) {
  // Every security is checked before anything is written, so an invalid one leaves the folder
  // untouched. File numbers up to 255 go to MASTER (and EMASTER), higher ones to XMASTER.
  std::vector<const MetaStockFixtureSecurity*> master, xmaster;
  for (const auto& s : securities) {
    if (Status status = Check(s); !status.ok()) return status;
    (s.file_number <= 255 ? master : xmaster).push_back(&s);
  }
  const Writer w{options};

  std::vector<std::pair<std::string, Bytes>> out;
  out.emplace_back(w.Name("MASTER"), MasterFile(w, master));
  // mismatched_emaster wins over write_emaster: EMASTER gets the MASTER entries in reverse order
  // plus the stale extra one.
  if (options.mismatched_emaster) {
    std::vector<const MetaStockFixtureSecurity*> reversed(master.rbegin(), master.rend());
    out.emplace_back(w.Name("EMASTER"), EmasterFile(reversed, true));
  } else if (options.write_emaster) {
    out.emplace_back(w.Name("EMASTER"), EmasterFile(master, false));
  }
  // XMASTER is written only when some file number is above 255; MASTER is always written, even
  // with no entries.
  if (!xmaster.empty()) out.emplace_back(w.Name("XMASTER"), XmasterFile(xmaster));
  for (const auto& s : securities) {
    // A security can be listed in the master files without a data file of its own.
    if (!s.write_data_file) continue;
    out.emplace_back(w.Name(DataFileName(s.file_number)),
                     DataFile(w, s, FieldBitsFromCount(s.field_count, s.period)));
  }
  // Files are written one at a time in the order MASTER, EMASTER, XMASTER, data files; the first
  // failing write returns, and the files before it stay written.
  for (const auto& [name, bytes] : out)
    if (Status status = files.WriteAtomic(folder / name, bytes); !status.ok()) return status;
  return Status::Ok();
}

Result<std::vector<fs::path>> WriteMetaStockSample(const fs::path& data_folder,
                                                   const std::vector<MetaStockSampleObject>& objects) {
  // The first half of the objects, rounded up, goes to Aktier with file numbers from 1 and an
  // EMASTER; the rest go to Fler/Index with file numbers from 256, so that folder has an empty
  // MASTER and an XMASTER. With 29 objects, half is 15: files 1..15 and 256..269.
  const std::vector<fs::path> folders{data_folder / "Aktier", data_folder / "Fler" / "Index"};
  std::vector<MetaStockFixtureSecurity> groups[2];
  const size_t half = (objects.size() + 1) / 2;
  for (size_t i = 0; i < objects.size(); ++i) {
    const bool first = i < half;
    MetaStockFixtureSecurity s;
    s.file_number = first ? static_cast<int>(i + 1) : static_cast<int>(256 + i - half);
    s.symbol = objects[i].symbol;
    s.name = objects[i].name;
    s.field_count = 7;
    // Starts at 1 because price bars are indexed from 1; entry 0 is not a bar.
    for (size_t k = 1; k < objects[i].bars.size(); ++k) {
      const PriceBar& b = objects[i].bars[k];
      // Day numbers become YYYYMMDD, the time is 0 and Extra goes into the open-interest place.
      s.bars.push_back({static_cast<std::int32_t>(YmdFromDayNumber(b.Date)), 0, b.Open, b.High, b.Low,
                        b.Close, b.Volume, b.Extra});
    }
    groups[first ? 0 : 1].push_back(std::move(s));
  }
  for (int g = 0; g < 2; ++g) {
    std::error_code ec;
    // The folders are made on disk directly, since the writer's file system does not make folders.
    fs::create_directories(folders[g], ec);
    if (ec)
      return Status(ErrorCode::WriteFailed, "cannot create " + folders[g].string() + ": " + ec.message());
    MetaStockWriteOptions options;
    options.write_emaster = g == 0;
    if (Status s = WriteMetaStockFolder(DiskFileSystem(), folders[g], groups[g], options); !s.ok()) return s;
  }
  // Both folder paths are returned, first folder first, on success only.
  return folders;
}

}  // namespace pk
