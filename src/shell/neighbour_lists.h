// The last screen's hits, which the screen hands to the group selector. (The open
// portfolio's objects live in the portfolio state.)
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

}  // namespace pk
