// The fill, move and commit rules of the portfolio object pickers.
#include "portfolio/object_pickers.h"

#include <algorithm>
#include <utility>

#include "core/basic_conversions.h"
#include "core/metastock_folders.h"

namespace pk {

namespace {

// Converts a 1-based index for array access: the fill and commit loops start at 1, so element 0 of
// each array is never read here.
std::size_t At(std::int32_t k) {
  return static_cast<std::size_t>(k);
}

}  // namespace

// upper_bound with CompareObjectNames puts an entry after all the entries equal to it, so equal
// names keep their arrival order. Example: for {"A","B","B","C"} and "B", the result is 3.
std::size_t SortedPosition(const std::vector<std::string>& list, std::string_view entry) {
  const auto place =
      std::upper_bound(list.begin(), list.end(), entry,
                       [](std::string_view a, const std::string& b) { return CompareObjectNames(a, b) < 0; });
  return static_cast<std::size_t>(place - list.begin());
}

void InsertSorted(std::vector<std::string>& list, std::string entry) {
  const std::size_t at = SortedPosition(list, entry);
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

PickerLists FillOwnFilePickerLists(const Catalogue& catalogue, const PortfolioState& portfolio) {
  PickerLists lists;
  // The loop stops at whichever ends first, the count or the array, so a count larger than the
  // array cannot index past its end.
  for (std::int32_t k = 1; k <= catalogue.InvestmentCount && At(k) < catalogue.InvestmentArray.size(); ++k) {
    const std::string& name = catalogue.InvestmentArray[At(k)].DisplayName;
    if (!PortfolioHasObject(portfolio, name)) InsertSorted(lists.Available, name);
  }
  for (std::int32_t k = 1; k <= portfolio.PortfolioObjectCount && At(k) < portfolio.PortfolioObjects.size();
       ++k)
    lists.InPortfolio.push_back(portfolio.PortfolioObjects[At(k)]);
  return lists;
}

Result<PickerLists> FillMetaStockPickerLists(const MetaStockReader& reader,
                                             const std::vector<fs::path>& folders,
                                             const PortfolioState& portfolio, ObjectState& objects) {
  auto listed = ListMetaStockEntries(reader, folders);
  // Returns before SetMetaStockCatalogue, so a failed listing leaves `objects` untouched.
  if (!listed.ok()) return listed.status();
  PickerLists lists;
  for (const MetaStockEntry& e : *listed) InsertSorted(lists.Available, e.name);
  SetMetaStockCatalogue(objects, *listed);

  std::vector<std::string> held;
  for (std::int32_t k = 1; k <= portfolio.PortfolioObjectCount && At(k) < portfolio.PortfolioObjects.size();
       ++k)
    held.emplace_back(TrimBlanks(portfolio.PortfolioObjects[At(k)]));
  // Every listed security the portfolio names goes right, as often as it is listed; a
  // portfolio object no folder lists shows in neither list.
  std::vector<std::string> left;
  for (std::string& name : lists.Available) {
    if (std::find(held.begin(), held.end(), name) != held.end())
      InsertSorted(lists.InPortfolio, std::move(name));
    else
      left.push_back(std::move(name));
  }
  // Filtering keeps the order, so `left` is still sorted. This assignment also drops the
  // moved-from strings.
  lists.Available = std::move(left);
  // When nothing is left, the selection stays -1 and the tool tip stays empty.
  if (!lists.Available.empty()) {
    lists.AvailableSelection = 0;
    lists.AvailableToolTip = std::to_string(lists.Available.size()) + std::string(kItemsFoundSuffix);
  }
  return lists;
}

int MovePickerEntry(std::vector<std::string>& from, std::vector<std::string>& to, int selected,
                    PortfolioState& portfolio) {
  // Set before the range check, so a move with no valid selection still marks the portfolio
  // changed.
  portfolio.PortfolioChanged = true;
  if (selected < 0 || static_cast<std::size_t>(selected) >= from.size()) return -1;
  std::string moved = std::move(from[static_cast<std::size_t>(selected)]);
  from.erase(from.begin() + selected);
  InsertSorted(to, std::move(moved));
  if (from.empty()) return -1;
  // Example: with five entries, moving entry 4 (the last) leaves four entries and returns min(4,
  // 3) = 3. Moving entry 1 returns 1, the entry that slid up into its place.
  return std::min(selected, static_cast<int>(from.size()) - 1);
}

void CommitPickerList(const std::vector<std::string>& in_portfolio, const Catalogue& catalogue,
                      bool metastock_mode, PortfolioState& portfolio) {
  // Slot 0 is filler so the array stays 1-based. The count is therefore the size minus one: two
  // entries give a size of 3 and a count of 2.
  std::vector<FixedName> objects = {""};
  for (const std::string& entry : in_portfolio) {
    if (metastock_mode) {
      objects.push_back(ToFixedName(entry));
      continue;
    }
    // There is no break, so a name that appears twice in the catalogue is added twice.
    for (std::int32_t k = 1; k <= catalogue.InvestmentCount && At(k) < catalogue.InvestmentArray.size(); ++k)
      if (catalogue.InvestmentArray[At(k)].DisplayName == entry)
        objects.push_back(catalogue.InvestmentArray[At(k)].DisplayName);
  }
  portfolio.PortfolioObjectCount = static_cast<std::int32_t>(objects.size() - 1);
  portfolio.PortfolioObjects = std::move(objects);
  portfolio.FileName = PortfolioFileName::Untitled();
  portfolio.PortfolioOpen = true;
}

}  // namespace pk
