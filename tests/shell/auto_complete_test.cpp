// The type-ahead of the selectors as a table of (edit, key) -> (edit, entry, key passed on).
#include "shell/auto_complete.h"

#include <gtest/gtest.h>

#include <vector>

namespace pk {
namespace {

// A row gives the edit before the key (text, selection start, selection length), the key as a
// character code, and the expected result. The result holds the new edit, the matched entry index
// (-1 for no match, nullopt when no lookup is made) and the key passed on (0 when the key is
// consumed).
struct Row {
  const char* name;
  EditText before;
  int key;
  AutoCompleteResult expected;
};

// The first rows chain together. 'a' on an empty edit completes to "ABJ", keeping "A" and
// selecting the remaining 2 characters. 't' then replaces that selection, giving "At", which
// completes to "Atvik Kraft" with start 2 and length 9. Matching ignores case.
TEST(AutoCompleteKeyPress, Table) {
  const std::vector<std::string> entries = {"ABJ", "Atvik Kraft", "Eriksvik B", "Ålandsbanken"};
  const Row rows[] = {
      {"first letter completes, rest selected", {"", 0, 0}, 'a', {{"ABJ", 1, 2}, 0, 0}},
      {"typing over the completed rest", {"ABJ", 1, 2}, 't', {{"Atvik Kraft", 2, 9}, 1, 0}},
      {"no entry: the typed text, caret at its end", {"Atvik Kraft", 2, 9}, 'x', {{"Atx", 3, 0}, -1, 0}},
      {"without a selection the key is appended", {"Er", 1, 0}, 'i', {{"Eriksvik B", 3, 7}, 2, 0}},
      {"Swedish letters in any case", {"", 0, 0}, 0xE5, {{"Ålandsbanken", 1, 11}, 3, 0}},
      {"Backspace removes the completed rest", {"Atvik Kraft", 2, 9}, 8, {{"At", 2, 0}, std::nullopt, 0}},
      {"Backspace removes the last character", {"Atx", 3, 0}, 8, {{"At", 2, 0}, std::nullopt, 0}},
      {"Backspace on an empty text", {"", 0, 0}, 8, {{"", 0, 0}, std::nullopt, 0}},
      {"Backspace removes a whole Swedish letter", {"Å", 1, 0}, 8, {{"", 0, 0}, std::nullopt, 0}},
      {"Enter passes on, caret at the end", {"ABJ", 1, 2}, 13, {{"ABJ", 3, 0}, std::nullopt, 13}},
      {"Ctrl+V is consumed", {"ABJ", 1, 2}, 22, {{"ABJ", 1, 0}, std::nullopt, 0}},
      {"Escape is consumed", {"ABJ", 0, 3}, 27, {{"ABJ", 0, 0}, std::nullopt, 0}},
  };
  // Each row starts from its own before state; no row depends on the result of the previous one.
  for (const Row& row : rows) {
    const AutoCompleteResult r = AutoCompleteKeyPress(row.before, row.key, entries);
    EXPECT_EQ(r.edit, row.expected.edit) << row.name << ": got \"" << r.edit.text << "\" "
                                         << r.edit.selection_start << "," << r.edit.selection_length;
    EXPECT_EQ(r.entry, row.expected.entry) << row.name;
    EXPECT_EQ(r.key, row.expected.key) << row.name;
  }
}

// With no entries the key is simply inserted: "ab" plus 'c' gives "abc", caret 3, entry -1.
TEST(AutoCompleteKeyPress, EmptyListKeepsTheTypedText) {
  const AutoCompleteResult r = AutoCompleteKeyPress({"ab", 2, 0}, 'c', {});
  EXPECT_EQ(r.edit, (EditText{"abc", 3, 0}));
  EXPECT_EQ(r.entry, -1);
}

}  // namespace
}  // namespace pk
