// Packing of one drawn chart line.
#include "core/trend_line.h"

#include "core/record_io.h"

namespace pk {

void SetGroupPlace(TrendLine& line, int place) {
  // The place is kept in one byte. Callers pass 0 to 6; any other value is reduced modulo 256 by
  // the cast.
  line.GroupPlace = static_cast<std::uint8_t>(place);
}

void PackTrendLine(const TrendLine& line, std::span<std::uint8_t> out) {
  // Each field goes to its own fixed offset from the header's layout, so the order of these calls
  // does not matter and byte 29 carries GroupPlace.
  PutI16(out, kTrendLineInUseAt, line.InUse);
  PutF64(out, kTrendLineDate1At, line.Date1);
  PutF64(out, kTrendLineDate2At, line.Date2);
  PutF32(out, kTrendLinePrice1At, line.Price1);
  PutF32(out, kTrendLinePrice2At, line.Price2);
  PutI16(out, kTrendLineFibMemberAt, line.FibMember);
  PutU8(out, kTrendLineStyleAt, line.LineStyle);
  PutU8(out, kTrendLineGroupPlaceAt, line.GroupPlace);
  PutU32(out, kTrendLineColorAt, line.Color);
}

TrendLine UnpackTrendLine(std::span<const std::uint8_t> in) {
  // Mirrors PackTrendLine offset for offset. A record from a version that kept byte 29 spare
  // unpacks with GroupPlace 0.
  TrendLine line;
  line.InUse = GetI16(in, kTrendLineInUseAt);
  line.Date1 = GetF64(in, kTrendLineDate1At);
  line.Date2 = GetF64(in, kTrendLineDate2At);
  line.Price1 = GetF32(in, kTrendLinePrice1At);
  line.Price2 = GetF32(in, kTrendLinePrice2At);
  line.FibMember = GetI16(in, kTrendLineFibMemberAt);
  line.LineStyle = GetU8(in, kTrendLineStyleAt);
  line.GroupPlace = GetU8(in, kTrendLineGroupPlaceAt);
  line.Color = GetU32(in, kTrendLineColorAt);
  return line;
}

}  // namespace pk
