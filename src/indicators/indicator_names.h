// The two fixed lists of indicator names, as the descriptor table gives them. They are
// keys: the chart settings, the indicator panes and the colour signalling compare them
// character for character.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// The 22 indicator names: the rows with a name, in table order.
std::span<const std::string_view> IndicatorNameList();
// The 11 signal indicator names: the rows with a signal rule, in alphabetical order.
std::span<const std::string_view> SignalIndicatorNameList();

// The program's copy of the lists, filled once at start-up. Element 0 of each is unused:
// entry i of a list is item i - 1 of its selector.
struct IndicatorNameLists {
  std::vector<std::string> IndicatorNames;
  std::int32_t IndicatorNameCount = 0;
  std::vector<std::string> SignalIndicatorNames;
};

// IndicatorNames(1..22) in list order; IndicatorNameCount = 22.
void FillIndicatorNameList(IndicatorNameLists& lists);
// SignalIndicatorNames(1..11) in list order.
void FillSignalIndicatorNameList(IndicatorNameLists& lists);

}  // namespace pk
