// The bilingual text table and its first-match lookups.
#include "core/text_table.h"

#include <algorithm>
#include <charconv>

#include "core/basic_conversions.h"
#include "core/text_table_resource.h"

namespace pk {

// "  Yes -- Ja " trims to "Yes -- Ja" and splits into "Yes " and " Ja". An entry without "--" has
// its whole trimmed text as the English side and an empty Swedish side.
TextPair SplitEntry(std::string_view entry) {
  const std::string_view whole = TrimBlanks(entry);
  const size_t separator = whole.find("--");
  if (separator == std::string_view::npos) return {whole, {}};
  return {whole.substr(0, separator), whole.substr(separator + 2)};
}

std::string LookupKey(std::string_view text) {
  return UCase(TrimBlanks(text));
}

const TextTable& TextTable::Program() {
  static const TextTable table(std::span(kTextTableEntries, static_cast<size_t>(kTextTableStoredEntries)),
                               kTextTableCountEntry);
  return table;
}

// A count entry that is not a number leaves count at 0, since from_chars keeps the value on
// failure. The count is then clamped to the stored entries, so pairs_ never reads past them.
TextTable::TextTable(std::span<const std::string_view> entries, std::string_view count_entry)
    : entries_(entries.begin(), entries.end()), count_entry_(count_entry) {
  int count = 0;
  const std::string_view digits = TrimBlanks(count_entry);
  std::from_chars(digits.data(), digits.data() + digits.size(), count);
  count = std::clamp(count, 0, static_cast<int>(entries_.size()));
  pairs_.reserve(count);
  for (int i = 0; i < count; ++i) {
    const TextPair& p = pairs_.emplace_back(SplitEntry(entries_[i]));
    // emplace keeps the first entry of each key: the ordered scan's winner.
    by_english_.emplace(LookupKey(p.english), i + 1);
    // Numbers are stored as i + 1 so that they are 1-based and the Find methods can use 0 for no
    // match.
    by_swedish_.emplace(LookupKey(p.swedish), i + 1);
  }
}

std::string_view TextTable::entry(int number) const {
  // Entry 50000 is checked first because it lies outside the stored range. Other numbers are
  // checked against all stored entries, not against count().
  if (number == 50000) return count_entry_;
  if (number < 1 || number > static_cast<int>(entries_.size())) return {};
  return entries_[number - 1];
}

int TextTable::FindEnglish(std::string_view text) const {
  const auto it = by_english_.find(LookupKey(text));
  return it == by_english_.end() ? 0 : it->second;
}

int TextTable::FindSwedish(std::string_view text) const {
  const auto it = by_swedish_.find(LookupKey(text));
  return it == by_swedish_.end() ? 0 : it->second;
}

}  // namespace pk
