// Backslash escapes for text kept in line-based files: a backslash is written doubled and
// each character of a file's table as a backslash and its letter.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pk {

struct EscapedChar {
  char plain;   // the character in the text
  char letter;  // written after the backslash in the file
};

// `text` with every backslash doubled and every character of `table` escaped.
std::string Escaped(std::string_view text, std::span<const EscapedChar> table);

// The text `escaped` stands for; nothing when a backslash ends it or comes before a letter
// that is not in `table`.
std::optional<std::string> Unescaped(std::string_view escaped, std::span<const EscapedChar> table);

}  // namespace pk
