// Type-ahead of the editable selectors: what one typed key does to the edit text, its
// selection and the list position, as a pure function.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "shell/selector_lists.h"

namespace pk {

// Key codes the selectors act on.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;

struct AutoCompleteResult {
  EditText edit;
  // A typed character: the list position to show (-1 for none). Other keys leave the
  // list position alone.
  std::optional<int> entry;
  // The key the selector receives: 0 when the key is consumed.
  int key = 0;
  bool operator==(const AutoCompleteResult&) const = default;
};

// `key` is a character code (32 and up: the typed character as a Unicode code point) or a
// control code. A character replaces the selection (or is appended when there is none) and
// the text completes to the first entry that begins with it, letter case ignored, with the
// completed rest selected. Backspace removes the selection, else the last character.
// Enter passes on with the caret at the end; every other control code is consumed.
AutoCompleteResult AutoCompleteKeyPress(const EditText& edit, int key, std::span<const std::string> entries);

// Whether `text` begins with `prefix`, letter case ignored (ASCII and Latin-1 letters).
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The characters (code points) of a UTF-8 text.
std::u32string DecodeCharacters(std::string_view text);

// The number of characters (code points) of a UTF-8 text.
int CharacterCount(std::string_view text);
// Whether the two texts are equal, letter case ignored (ASCII and Latin-1 letters).
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace pk
