// Filling the indicator name lists.
#include "indicators/indicator_names.h"

namespace pk {

void FillIndicatorNameList(IndicatorNameLists& lists) {
  lists.IndicatorNames.assign(1, std::string());
  for (std::string_view name : kIndicatorNames) lists.IndicatorNames.emplace_back(name);
  lists.IndicatorNameCount = static_cast<std::int32_t>(kIndicatorNames.size());
}

void FillSignalIndicatorNameList(IndicatorNameLists& lists) {
  lists.SignalIndicatorNames.assign(1, std::string());
  for (std::string_view name : kSignalIndicatorNames) lists.SignalIndicatorNames.emplace_back(name);
}

}  // namespace pk
