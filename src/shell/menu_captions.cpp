// The captions of the main window's menus.
#include "shell/menu_captions.h"

#include "core/translation.h"

namespace pk {

namespace {

// Lowers only ASCII letters, so a byte of a UTF-8 sequence never equals an ASCII key.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The place of `key`: the first in its own case, else the first in either case.
size_t KeyPlace(std::string_view text, char key) {
  // A key of 0 means the row has no access key, and nothing is marked.
  if (key == 0) return std::string_view::npos;
  // Example: "Arkiv" with key 'a' has no exact match, so the loop finds 'A' at 0.
  if (const size_t exact = text.find(key); exact != std::string_view::npos) return exact;
  // The bytes of a UTF-8 sequence are never ASCII: a key matches whole characters only.
  for (size_t i = 0; i < text.size(); ++i)
    if (Lower(text[i]) == Lower(key)) return i;
  return std::string_view::npos;
}

}  // namespace

char AccessKeyOf(const CommandRow& row, const LanguageState& language) {
  // Every language other than English takes the Swedish key.
  return language.CurrentLanguage == kEnglish ? row.access.english : row.access.swedish;
}

std::string WithAccessKey(std::string_view text, char key) {
  const size_t place = KeyPlace(text, key);
  std::string marked;
  marked.reserve(text.size() + 2);
  for (size_t i = 0; i < text.size(); ++i) {
    // Example: "R&D" with key 'd' becomes "R&&&D": the '&' is doubled and 'D' at 2 is marked.
    if (i == place || text[i] == '&') marked += '&';
    marked += text[i];
  }
  return marked;
}

std::string MenuCaption(const CommandRow& row, const LanguageState& language) {
  // A null caption is treated as empty text.
  const std::string caption = TranslateText(row.caption ? row.caption : "", language);
  return WithAccessKey(caption, AccessKeyOf(row, language));
}

std::string MenuPath(const CommandRow& row, const LanguageState& language) {
  if (!row.menu || !row.item) return {};
  std::string path = TranslateText(row.caption ? row.caption : "", language);
  // Walks up the parent menus, putting each translated caption in front, and stops at a menu with
  // no parent or one FindCommandRow does not find.
  for (const CommandRow* menu = FindCommandRow(row.menu); menu;
       menu = menu->menu ? FindCommandRow(menu->menu) : nullptr)
    path = TranslateText(menu->caption ? menu->caption : "", language) + " \u2192 " + path;
  return path;
}

std::string ButtonToolTip(const CommandRow& row, const LanguageState& language,
                          const std::function<std::string(const std::string&)>& key_text) {
  if (!row.tooltip) return {};
  std::string tip = TranslateText(row.tooltip, language);
  const std::vector<std::string> keys = ShortcutsOf(row);
  // Only the first shortcut is shown. With no shortcut the menu path is used instead, and when
  // both are empty no parentheses are added.
  const std::string key = keys.empty() ? MenuPath(row, language)
                          : key_text   ? key_text(keys.front())
                                       : keys.front();
  if (!key.empty()) tip += " (" + key + ")";
  return tip;
}

std::string NumberedCaption(int number, std::string_view text) {
  // Passing key 0 only doubles the text's own ampersands.
  std::string shown = WithAccessKey(text, 0);
  if (number >= 1 && number <= 9) return "&" + std::to_string(number) + " " + shown;
  if (number == 10) return "1&0 " + shown;
  // Numbers of 11 and up, and those below 1, get no key mark, e.g. "12 text".
  return std::to_string(number) + " " + shown;
}

}  // namespace pk
