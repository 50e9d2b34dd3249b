// Type-ahead of the editable selectors.
#include "shell/auto_complete.h"

#include <algorithm>
#include <string_view>

namespace pk {

namespace {

// UTF-8 to code points; a byte that starts no valid sequence stands for itself.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // The lead byte sets how many continuation bytes follow: C0–DF one, E0–EF two, F0–F7 three. A
    // stray continuation byte (80–BF) counts as a single character.
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && b < 0xC0) extra = 0;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text is invalid. Only its lead byte is taken as a
    // character, and the bytes after it are read again from the next position.
    bool valid = i + extra < text.size() || extra == 0;
    for (int k = 1; valid && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      // For example, C3 84 gives (0x03 << 6) | 0x04 = 0xC4, "Ä".
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {
      out.push_back(b);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The inverse of Decode: one to four bytes per code point, according to its range.
std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Lower case of the letters the program's names use: ASCII and Latin-1 (Å, Ä, Ö, É, ...).
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  // Latin-1 capitals C0–DE map to their small letters 32 higher, for example Ä 0xC4 to ä 0xE4.
  // 0xD7, the multiplication sign, is left alone.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

bool PrefixNoCase(std::u32string_view text, std::u32string_view prefix) {
  // The comparison counts code points, so the lengths are in characters, not bytes.
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Fold(text[i]) != Fold(prefix[i])) return false;
  return true;
}

int Length(std::u32string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

std::u32string DecodeCharacters(std::string_view text) {
  return Decode(text);
}

int CharacterCount(std::string_view text) {
  return Length(Decode(text));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return PrefixNoCase(Decode(text), Decode(prefix));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  const std::u32string da = Decode(a);
  const std::u32string db = Decode(b);
  // Equal lengths plus a full-length prefix match means the two texts are equal.
  return da.size() == db.size() && PrefixNoCase(da, db);
}

AutoCompleteResult AutoCompleteKeyPress(const EditText& edit, int key, std::span<const std::string> entries) {
  const std::u32string text = Decode(edit.text);
  // The selection is clamped into the text. For example, start 10 on a four-character text becomes
  // 4, with length 0.
  const int start = std::clamp(edit.selection_start, 0, Length(text));
  const int length = std::clamp(edit.selection_length, 0, Length(text) - start);
  AutoCompleteResult r;
  r.edit = edit;

  if (key >= 32) {
    // With a selection, everything from its start onward is dropped before the key is added;
    // without one, the key is appended.
    std::u32string typed = length > 0 ? text.substr(0, static_cast<size_t>(start)) : text;
    typed.push_back(static_cast<char32_t>(key));
    r.entry = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::u32string entry = Decode(entries[i]);
      // The first matching entry wins, and its own spelling replaces the typed case. For example,
      // with {"Volvo", "Volym"}, "Vo" plus 'l' gives "Volvo" with "vo" selected (3, 2). Typing 'y'
      // over that gives "Voly", which completes to "Volym" (4, 1).
      if (!PrefixNoCase(entry, typed)) continue;
      r.entry = static_cast<int>(i);
      r.edit = {entries[i], Length(typed), Length(entry) - Length(typed)};
      return r;
    }
    // No entry matches: the typed text stays, the caret is at its end, and entry is -1.
    r.edit = {Encode(typed), Length(typed), 0};
    return r;
  }

  // Every control key leaves the caret without a selection; the default case returns this with key
  // 0.
  r.edit.selection_length = 0;
  switch (key) {
    case kKeyBackspace: {
      std::u32string rest = text;
      if (length > 0)
        rest = text.substr(0, static_cast<size_t>(start));
      else if (!rest.empty())
        rest.pop_back();
      r.edit = {Encode(rest), Length(rest), 0};
      return r;
    }
    case kKeyEnter:
      r.edit = {edit.text, Length(text), 0};
      r.key = kKeyEnter;
      return r;
    default:
      return r;  // consumed
  }
}

}  // namespace pk
