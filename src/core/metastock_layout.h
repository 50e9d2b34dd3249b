// Where the MetaStock index and data files keep what: record sizes and field offsets, in
// one place for the reader and the fixture writer. Each index file starts with a header of
// one record's size; record n (from 1) follows at n times the size.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace pk::mslayout {

// A text field: its offset in the record and its width in bytes.
struct TextField {
  std::size_t offset;
  std::size_t width;
};

namespace master {
inline constexpr std::size_t kSize = 53;
// Header, uint16 each: securities listed, the highest file number.
inline constexpr std::size_t kCountAt = 0, kHighestFileAt = 2;
// Records: file number (byte), file type (uint16), record length, field count; dates are
// MBF floats YYMMDD, texts blank-padded.
inline constexpr std::size_t kFileNumberAt = 0, kFileTypeAt = 1, kRecordLengthAt = 3, kFieldCountAt = 4;
inline constexpr std::size_t kFirstDateAt = 25, kLastDateAt = 29, kPeriodAt = 33;
inline constexpr TextField kName{7, 16}, kSymbol{36, 14};
}  // namespace master

namespace emaster {
inline constexpr std::size_t kSize = 192;
// Header, uint16 each: securities listed, the highest file number.
inline constexpr std::size_t kCountAt = 0, kHighestFileAt = 2;
// Records: file number (byte), field count, field bits; texts NUL-ended; dates IEEE floats
// YYMMDD, and the first date again as int32 YYYYMMDD.
inline constexpr std::size_t kFileNumberAt = 2, kFieldCountAt = 6, kFieldBitsAt = 7, kPeriodAt = 60;
inline constexpr std::size_t kFirstDateAt = 64, kLastDateAt = 72, kFirstYmdAt = 126;
inline constexpr TextField kSymbol{11, 14}, kShortName{32, 16}, kLongName{139, 52};
}  // namespace emaster

namespace xmaster {
inline constexpr std::size_t kSize = 150;
// Header: the signature at 0, then uint16 each: records (twice) and the next free file number.
inline constexpr std::array<std::uint8_t, 4> kSignature{0x5D, 0xFE, 0x58, 0x4D};
inline constexpr std::size_t kCountAt = 10, kCountAgainAt = 14, kNextFreeFileAt = 18;
// Records: file number (uint16), field bits; texts NUL-ended (junk may follow); dates int32
// YYYYMMDD.
inline constexpr std::size_t kPeriodAt = 62, kFileNumberAt = 65, kFieldBitsAt = 70;
inline constexpr std::size_t kFirstDateAt = 108, kLastDateAt = 116;
inline constexpr TextField kSymbol{1, 15}, kName{16, 45};
}  // namespace xmaster

// A data file's header record: the records in the file, the header included (uint16).
inline constexpr std::size_t kDataRecordCountAt = 2;

}  // namespace pk::mslayout
