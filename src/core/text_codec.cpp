// Windows-1252 <-> UTF-8 for all 256 bytes, and blank-padded fixed-width fields.
#include "core/text_codec.h"

#include <array>
#include <unordered_map>

namespace pk {

namespace {

// 0x80..0x9F; the five unassigned bytes map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80..0x9F are their own code point, so 0x41 stays 'A' and 0xE9 becomes U+00E9;
// only the 32 bytes of that range go through the table.
char32_t Decode(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : b;
}

// One to three UTF-8 bytes are written, and three suffice because every value Decode returns is
// below 0x10000; for example, 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Built once, on first use, by decoding every byte. Encoding is therefore the inverse of Decode:
// each code point Decode can produce maps back to its byte.
const std::unordered_map<char32_t, unsigned char>& EncodeTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> t;
    for (int b = 0; b < 256; ++b)
      t.emplace(Decode(static_cast<unsigned char>(b)), static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) AppendUtf8(out, Decode(static_cast<unsigned char>(b)));
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto& table = EncodeTable();
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80)
      c = b;
    else if ((b & 0xE0) == 0xC0)
      c = b & 0x1F, extra = 1;
    else if ((b & 0xF0) == 0xE0)
      c = b & 0x0F, extra = 2;
    else if ((b & 0xF8) == 0xF0)
      c = b & 0x07, extra = 3;
    else {
      out += '?';
      ++i;
      continue;
    }
    // A lead byte that needs more continuation bytes than remain is broken, such as a lone 0xC3 at
    // the end. For a one-byte character the added 1 keeps this test false.
    bool broken = i + extra >= utf8.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; !broken && k <= extra; ++k) {
      const unsigned char cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80)
        broken = true;
      else
        c = (c << 6) | (cont & 0x3F);
    }
    // A broken sequence gives one '?' and moves on by a single byte. Each stray continuation byte
    // after it then fails every lead test above and gives its own '?'.
    if (broken) {
      out += '?';
      ++i;
      continue;
    }
    i += 1 + extra;
    // Worked example: "é" is 0xC3 0xA9, so c = (0x03 << 6) | 0x29 = 0xE9, which the table maps to
    // byte 0xE9. A code point with no byte, such as any four-byte character, gives '?'.
    auto it = table.find(c);
    out += it == table.end() ? '?' : static_cast<char>(it->second);
  }
  return out;
}

std::string ReadFixedText(std::span<const std::uint8_t> record, size_t offset, size_t width) {
  // An offset at or past the record's end gives an empty text. A field running past the end is cut
  // to the bytes that remain.
  if (offset >= record.size()) return {};
  width = std::min(width, record.size() - offset);
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(record.data() + offset), width));
}

// Positions past the encoded text, up to width, get blanks. A longer text is cut by bytes, not by
// characters.
void WriteFixedText(std::span<std::uint8_t> record, size_t offset, size_t width, std::string_view utf8) {
  const std::string bytes = Utf8ToCp1252(utf8);
  for (size_t i = 0; i < width; ++i)
    record[offset + i] =
        i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : static_cast<std::uint8_t>(' ');
}

// Width counts encoded bytes, so "é" with width 3 comes back as "é" plus two blanks, and a
// character without a byte comes back as "?".
std::string FixedText(std::string_view utf8, size_t width) {
  std::string bytes = Utf8ToCp1252(utf8);
  bytes.resize(width, ' ');
  return Cp1252ToUtf8(bytes);
}

}  // namespace pk
