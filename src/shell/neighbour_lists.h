// The two lists other subsystems hand to the group selector: the last screen's hits and
// the open portfolio's objects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/catalogue.h"

namespace pk {

// The last screen's hits (written by the screen): names of 30 characters, 1..count.
inline constexpr std::size_t kSearchResultNameLength = 30;
struct ScreeningResults {
  std::vector<std::string> SearchResultNames = {""};
  std::int32_t SearchResultCount = 0;
};

// The open portfolio's object names (20 characters, sorted; 1..count) and its transaction
// count, as the portfolio code keeps them.
struct PortfolioLists {
  std::vector<FixedName> PortfolioObjects = {""};
  std::int32_t PortfolioObjectCount = 0;
  std::int32_t TransactionCount = 0;
};

}  // namespace pk
