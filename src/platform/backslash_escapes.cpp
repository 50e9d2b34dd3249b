/*
 * Converts text to and from a backslash-escaped form, driven by a caller's table of plain
 * characters and letters. Unescaped reverses Escaped, so a string that went through Escaped with
 * the same table comes back unchanged.
 */
#include "platform/backslash_escapes.h"

#include <algorithm>

namespace pk {

std::string Escaped(std::string_view text, std::span<const EscapedChar> table) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto found =
        std::find_if(table.begin(), table.end(), [c](const EscapedChar& e) { return e.plain == c; });
    // A backslash is always doubled before the table is consulted, so a table entry for the
    // backslash itself is never used.
    if (c == '\\') {
      out += "\\\\";
    } else if (found != table.end()) {
      out += '\\';
      out += found->letter;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescaped(std::string_view escaped, std::span<const EscapedChar> table) {
  std::string out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      out += escaped[i];
      continue;
    }
    if (++i == escaped.size()) return std::nullopt;
    const char letter = escaped[i];
    if (letter == '\\') {
      out += '\\';
      continue;
    }
    const auto found = std::find_if(table.begin(), table.end(),
                                    [letter](const EscapedChar& e) { return e.letter == letter; });
    if (found == table.end()) return std::nullopt;
    out += found->plain;
  }
  return out;
}

}  // namespace pk
