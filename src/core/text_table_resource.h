// The text table as compiled into the program from resources/text-table.txt by the
// build (the generator refuses a damaged table). Read it through core/text_table.h.
#pragma once
#include <string_view>

namespace pk {

// Entries 1..kTextTableStoredEntries; kTextTableEntries[0] is entry 1.
extern const std::string_view kTextTableEntries[];
extern const int kTextTableStoredEntries;
// Entry 50000: the number of pairs as decimal text.
extern const std::string_view kTextTableCountEntry;

}  // namespace pk
