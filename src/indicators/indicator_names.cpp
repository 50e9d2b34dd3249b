// The indicator name lists, read off the descriptor table.
#include "indicators/indicator_names.h"

#include <algorithm>

#include "indicators/indicator_descriptors.h"

namespace pk {

// Builds the list once, on the first call, from every row whose name is not empty, in table order;
// later calls return the same stored views.
std::span<const std::string_view> IndicatorNameList() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const IndicatorDescriptor& row : IndicatorDescriptors())
      if (!row.name.empty()) list.push_back(row.name);
    return list;
  }();
  return names;
}

// Signal rows give their key rather than their name, because the key is the SignalIndicatorName
// (for example "Parabolic"); sorting makes the list alphabetical.
std::span<const std::string_view> SignalIndicatorNameList() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> list;
    for (const IndicatorDescriptor& row : IndicatorDescriptors())
      if (row.IsSignalIndicator()) list.push_back(row.key);
    std::sort(list.begin(), list.end());
    return list;
  }();
  return names;
}

void FillIndicatorNameList(IndicatorNameLists& lists) {
  // Resets the list to one empty entry, so element 0 stays unused and name i lands at index i.
  lists.IndicatorNames.assign(1, std::string());
  for (std::string_view name : IndicatorNameList()) lists.IndicatorNames.emplace_back(name);
  // Counts only the real names, without the empty element 0.
  lists.IndicatorNameCount = static_cast<std::int32_t>(IndicatorNameList().size());
}

void FillSignalIndicatorNameList(IndicatorNameLists& lists) {
  lists.SignalIndicatorNames.assign(1, std::string());
  for (std::string_view name : SignalIndicatorNameList()) lists.SignalIndicatorNames.emplace_back(name);
}

}  // namespace pk
