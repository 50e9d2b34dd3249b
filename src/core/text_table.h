// The bilingual text table: numbered entries "English--Swedish" and the lookups that
// translation uses. Lookups give the result of the ordered scan: the lowest-numbered
// entry whose side matches wins.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pk {

// The two sides of an entry, taken after stripping the whole entry of blanks: the text
// before the first "--" and the text after it. Blanks next to the separator stay.
struct TextPair {
  std::string_view english;
  std::string_view swedish;
};
TextPair SplitEntry(std::string_view entry);

// Sides and looked-up texts compare stripped of leading and trailing blanks (blanks
// only) and upper-cased.
std::string LookupKey(std::string_view text);

class TextTable {
 public:
  // The table compiled into the program, built on first use.
  static const TextTable& Program();

  // `entries[0]` is entry 1; `count_entry` is entry 50000, the number of pairs to use.
  // The texts must outlive the table.
  TextTable(std::span<const std::string_view> entries, std::string_view count_entry);

  // The number of pairs (entry 50000).
  int count() const { return static_cast<int>(pairs_.size()); }
  // The stored text of entry 1..count or of 50000; "" for entries that do not exist.
  std::string_view entry(int number) const;
  // The sides of entry 1..count.
  const TextPair& pair(int number) const { return pairs_.at(number - 1); }

  // The lowest-numbered entry whose English (Swedish) side matches `text`, 0 for none.
  int FindEnglish(std::string_view text) const;
  int FindSwedish(std::string_view text) const;

 private:
  std::vector<std::string_view> entries_;
  std::string_view count_entry_;
  std::vector<TextPair> pairs_;
  std::unordered_map<std::string, int> by_english_;
  std::unordered_map<std::string, int> by_swedish_;
};

}  // namespace pk
