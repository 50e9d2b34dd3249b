// Text fields on disk are Windows-1252 and blank-padded; inside the program UTF-8.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pk {

// Every byte maps (the five unassigned ones to the C1 controls of the same value).
std::string Cp1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 byte, and broken UTF-8, become "?".
std::string Utf8ToCp1252(std::string_view utf8);

// A fixed-width field of `width` bytes at `offset`, decoded to UTF-8, untrimmed.
std::string ReadFixedText(std::span<const std::uint8_t> record, size_t offset, size_t width);
// Encodes `utf8` to Windows-1252 and writes it blank-padded or cut to `width` bytes.
void WriteFixedText(std::span<std::uint8_t> record, size_t offset, size_t width, std::string_view utf8);
// The text as a fixed field of `width` bytes holds it: encoded, blank-padded or cut, decoded.
std::string FixedText(std::string_view utf8, size_t width);

// The characters of UTF-8 text (every byte that does not continue a character).
inline size_t CodePointCount(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace pk
